// bench_page_previews [--runs N] [--box WxH] [--keep FOLDER]: the time from
// setDocument() and want() to the first finished thumbnail of page 5 (the
// first page the tool removes by default), with the render worker already
// started as the window has it, next to `pdftoppm -r 12 -f 5 -l 5` rendering
// the same page as a whole process; the median of N runs of each, taken in
// turns. On a 20,000-page and a 1,000-page text document (written with object
// streams, as current producers write them) and a document of 300 images of
// 1 MiB each. The goal: the previews take at most as long as pdftoppm.
//
// The thumbnail box is 132 x 132 by default: the size pdftoppm's 12 dpi
// gives a letter page (102 x 132), so both render as many pixels.

#include "preview/benchmarks/BenchmarkDocuments.h"
#include "preview/client/PagePreviews.h"
#include "preview/worker/RenderWorker.h"
#include "system/ProgramFiles.h"
#include "system/Utf8Path.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using bench::Clock;
using bench::makeDocuments;
using bench::median;
using bench::milliseconds;
using bench::page;

namespace {

// Waits for the pictures the previews announce.
class Arrivals {
public:
    void announce() {
        const std::lock_guard lock(mutex);
        ++count;
        arrived.notify_all();
    }
    // Waits for an announcement after `seen`; returns the count.
    int waitAfter(int seen) {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, std::chrono::seconds(60), [&] { return count > seen; });
        return count;
    }
    int now() {
        const std::lock_guard lock(mutex);
        return count;
    }

private:
    std::mutex mutex;
    std::condition_variable arrived;
    int count = 0;
};

struct Thumbnail {
    Clock::duration time;
    int width = 0;
    int height = 0;
};

// setDocument + want to the first picture of the page, on the running worker.
Thumbnail firstThumbnail(preview::PagePreviews& previews, Arrivals& arrivals, const fs::path& document,
                         preview::PreviewBox box) {
    previews.takeFinished();
    int seen = arrivals.now();
    const auto start = Clock::now();
    previews.setDocument(document, sys::Secret());
    previews.want({page}, box);
    for (;;) {
        for (const auto& finished : previews.takeFinished()) {
            if (finished.page == page) {
                const auto time = Clock::now() - start;
                if (!finished.pixels) {
                    throw std::runtime_error("page " + std::to_string(page) + " of " + document.string() +
                                             " failed to render");
                }
                return {time, finished.pixels->width, finished.pixels->height};
            }
        }
        seen = arrivals.waitAfter(seen);
        if (Clock::now() - start > std::chrono::seconds(60)) {
            throw std::runtime_error("no picture of " + document.string());
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string(argv[1]) == preview::RENDER_WORKER_OPTION) {
        preview::runRenderWorkerOnStandardStreams();
    }
    int runs = 21;
    preview::PreviewBox box{132, 132};
    fs::path keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--box") {
            std::sscanf(argv[i + 1], "%dx%d", &box.width, &box.height);
        } else if (option == "--keep") {
            keep = argv[i + 1];
        } else {
            std::cerr << "usage: " << argv[0] << " [--runs N] [--box WxH] [--keep FOLDER]\n";
            return 2;
        }
    }

    try {
        const bench::DocumentFolder documentFolder(keep, "bench-page-previews");
        const fs::path& folder = documentFolder.path();
        struct Case {
            std::string label;
            fs::path file;
        };
        const std::vector<Case> cases = {
            {"20,000 pages of text", folder / "doc20000.pdf"},
            {"300 images of 1 MiB", folder / "images300.pdf"},
            {"1,000 pages of text", folder / "doc1000.pdf"},
        };
        std::cout << "Making the documents in " << folder << " ..." << std::endl;
        makeDocuments(folder, {20000, 1000});

        Arrivals arrivals;
        preview::PreviewOptions options;
        // This program is its own render worker (no worker program beside it).
        options.workerCommand = {sys::utf8FromPath(sys::runningProgramFile()), preview::RENDER_WORKER_OPTION};
        options.onFinished = [&arrivals] { arrivals.announce(); };
        // Started here, as the window starts it at its own start.
        preview::PagePreviews previews(options);

        std::printf("\nFirst thumbnail of page %d: previews (setDocument + want, %dx%d box, worker running) vs "
                    "`pdftoppm -r 12 -f %d -l %d` as a whole process; median of %d runs each, in turns\n",
                    page, box.width, box.height, page, page, runs);
        std::printf("%-22s %12s %12s %8s  %s\n", "document", "previews ms", "pdftoppm ms", "ratio", "pictures");
        bool met = true;
        for (const Case& test : cases) {
            // Once each, unmeasured: the file into the page cache, for both.
            Thumbnail picture = firstThumbnail(previews, arrivals, test.file, box);
            const std::vector<std::string> pdftoppm = {"pdftoppm", "-r", "12", "-f", std::to_string(page), "-l",
                                                       std::to_string(page), test.file.string()};
            const auto ran = sys::runProgram(pdftoppm);
            const auto* reference = std::get_if<sys::ProgramResult>(&ran);
            if (!reference || reference->exitStatus != 0) {
                throw std::runtime_error("pdftoppm failed; scripts/setup.sh --bench installs it");
            }
            int referenceWidth = 0;
            int referenceHeight = 0;
            std::sscanf(reference->output.c_str(), "P6 %d %d", &referenceWidth, &referenceHeight);

            std::vector<double> ours;
            std::vector<double> theirs;
            for (int round = 0; round < runs; ++round) {
                picture = firstThumbnail(previews, arrivals, test.file, box);
                ours.push_back(milliseconds(picture.time));
                const auto start = Clock::now();
                sys::runProgram(pdftoppm);
                theirs.push_back(milliseconds(Clock::now() - start));
            }
            const double ratio = median(ours) / median(theirs);
            met = met && ratio <= 1.0;
            std::printf("%-22s %12.2f %12.2f %7.2fx  %dx%d vs %dx%d%s\n", test.label.c_str(), median(ours),
                        median(theirs), ratio, picture.width, picture.height, referenceWidth, referenceHeight,
                        ratio <= 1.0 ? "" : "  (goal <= 1.00x MISSED)");
        }
        std::printf("goal (ratio <= 1 on all three): %s\n", met ? "met" : "MISSED");
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
