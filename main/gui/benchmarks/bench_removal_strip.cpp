// bench_removal_strip [--runs N] [--frames N] [--keep FOLDER]: the strip below
// "Remove", in the tool's own window, measured three ways.
//
// 1. First thumbnail on screen: from useInputFile() (the moment the input is
//    known) to the end of the first frame that drew a thumbnail of the strip
//    and presented it, in the tool's own frame loop (ToolWindowLoop: frames
//    shown at once, woken by finished pictures), with the render worker
//    started at the window's start as the tool has it; next to
//    `pdftoppm -r 12 -f 5 -l 5` rendering page 5 (the first page the tool
//    removes by default) as a whole process. Medians of N runs of each, in
//    turns, on a 20,000-page and a 1,000-page text document (written with
//    object streams, as current producers write them) and a document of 300
//    images of 1 MiB each. Goal: ratio <= 1.
// 2. The frame loop's CPU time per frame (the main thread's), frames shown
//    without waiting for a refresh, as in the tool: the tool's frame with the
//    strip shown and every picture cached, and the same frame without the
//    strip; medians over N frames each, in alternating blocks. Goal: the
//    difference stays within 0.1 ms. With Mesa's software renderer, as
//    here, the main thread also pays for handing each draw to the renderer's
//    threads.
// 3. The pictures held for the strip, the window's and the previews', for
//    rows of a few, of 500 and of 20,000 removed pages: bounded whatever the
//    range.
//
// The program is its own render worker (the tool has a program of its own for
// that). It opens its windows on a private Xvfb when DISPLAY is not set.

#include "gui/benchmarks/BenchmarkDisplay.h"
#include "gui/benchmarks/BenchmarkWorker.h"
#include "gui/DrubbWindow.h"
#include "gui/ToolWindowLoop.h"
#include "preview/worker/RenderWorker.h"
#include "preview/benchmarks/BenchmarkDocuments.h"

#include <SDL.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using bench::Clock;
using bench::makeDocuments;
using bench::median;
using bench::milliseconds;
using bench::page;

namespace {

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the tool's frames until `done`, at least two (what was asked before
// is taken and laid out); throws after a minute.
void framesUntil(gui::ToolWindowLoop& loop, const std::function<bool()>& done) {
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    for (int frame = 0; frame < 2; ++frame) {
        loop.showFrame();
        loop.window().wait_for_input(1.0);
    }
    while (!done()) {
        if (Clock::now() > giveUp) {
            throw std::runtime_error("the strip never got there");
        }
        loop.showFrame();
        loop.window().wait_for_input(1.0);
    }
}

bool everyPictureIn(const gui::DrubbWindow& window) {
    const gui::StripLayout& layout = window.removalStrip().shownLayout();
    if (layout.empty()) {
        return false;
    }
    for (const gui::StripSlot& slot : layout.slots) {
        if (slot.kind != gui::StripSlot::Kind::leftOut &&
            window.removalStrip().pictureOf(slot.page) == gui::RemovalStrip::Picture::waiting) {
            return false;
        }
    }
    return true;
}

// From useInputFile to the end of the first frame that presented a thumbnail.
Clock::duration firstThumbnailOnScreen(gui::ToolWindowLoop& loop, const fs::path& document, const fs::path& other) {
    gui::DrubbWindow& window = loop.window();
    // Another input first, shown in full, so that this one starts afresh.
    window.useInputFile(other);
    framesUntil(loop, [&] { return everyPictureIn(window); });
    // What is still due is taken now, without waiting: with every picture in,
    // the window is at rest and would wait for ever.
    window.wait_for_input(0.0);
    const auto start = Clock::now();
    window.useInputFile(document);
    for (;;) {
        loop.showFrame();
        if (window.removalStrip().picturesDrawn() > 0) {
            return Clock::now() - start;
        }
        if (Clock::now() - start > std::chrono::seconds(60)) {
            throw std::runtime_error("no thumbnail of " + document.string());
        }
        // A finished picture wakes the wait at once; the bound only lets a
        // strip that never gets one reach the deadline above.
        loop.window().wait_for_input(1.0);
    }
}

struct Document {
    std::string label;
    fs::path file;
};

void benchFirstThumbnail(const std::vector<Document>& documents, const fs::path& other, int runs) {
    gui::ToolWindowLoop loop(bench::thisProgramAsWorker());
    std::printf("\n1. First thumbnail on screen (useInputFile to the end of the frame that presented it, in the "
                "tool's frame loop; worker running) vs `pdftoppm -r 12 -f %d -l %d` as a whole process; median of "
                "%d runs each, in turns\n",
                page, page, runs);
    std::printf("%-22s %12s %12s %8s\n", "document", "strip ms", "pdftoppm ms", "ratio");
    bool met = true;
    for (const Document& document : documents) {
        const std::vector<std::string> pdftoppm = {"pdftoppm", "-r", "12", "-f", std::to_string(page), "-l",
                                                   std::to_string(page), document.file.string()};
        // Once each, unmeasured: the file into the page cache, for both.
        firstThumbnailOnScreen(loop, document.file, other);
        if (const auto ran = sys::runProgram(pdftoppm);
            !std::holds_alternative<sys::ProgramResult>(ran) || std::get<sys::ProgramResult>(ran).exitStatus != 0) {
            throw std::runtime_error("pdftoppm failed; scripts/setup.sh --bench installs it");
        }
        std::vector<double> ours;
        std::vector<double> theirs;
        for (int round = 0; round < runs; ++round) {
            ours.push_back(milliseconds(firstThumbnailOnScreen(loop, document.file, other)));
            const auto start = Clock::now();
            sys::runProgram(pdftoppm);
            theirs.push_back(milliseconds(Clock::now() - start));
        }
        const double ratio = median(ours) / median(theirs);
        met = met && ratio <= 1.0;
        std::printf("%-22s %12.2f %12.2f %7.2fx%s\n", document.label.c_str(), median(ours), median(theirs), ratio,
                    ratio <= 1.0 ? "" : "  (goal <= 1.00x MISSED)");
    }
    std::printf("goal (ratio <= 1 on all three): %s\n", met ? "met" : "MISSED");
}

struct FrameCost {
    double with = 0;
    double without = 0;
    // Of `with`: the strip's own calls (drawRemovalStrip), the rest being
    // what the renderer and the GUI do with what they drew.
    double stripCalls = 0;
};

// The tool's frame with and without the strip, in alternating blocks.
FrameCost frameCost(gui::DrubbWindow& window, int frames) {
    std::vector<double> with;
    std::vector<double> without;
    std::vector<double> stripCalls;
    const auto block = [&](bool strip, bool keep) {
        for (int i = 0; i < 50; ++i) {
            const double start = threadCpuMilliseconds();
            window.drawForm();
            if (strip) {
                const double stripStart = threadCpuMilliseconds();
                window.drawRemovalStrip();
                if (keep) {
                    stripCalls.push_back(threadCpuMilliseconds() - stripStart);
                }
            }
            window.next_frame();
            if (keep) {
                (strip ? with : without).push_back(threadCpuMilliseconds() - start);
            }
        }
    };
    block(true, false);  // warm
    block(false, false);
    for (int done = 0; done < frames; done += 50) {
        block(true, true);
        block(false, true);
    }
    return {median(with), median(without), median(stripCalls)};
}

void benchFrames(const fs::path& document, int frames) {
    gui::ToolWindowLoop loop(bench::thisProgramAsWorker());
    gui::DrubbWindow& window = loop.window();
    // The pointer off the window, lest it rest on a page and show it large.
    SDL_WarpMouseGlobal(1279, 1023);
    window.useInputFile(document);
    framesUntil(loop, [&] { return everyPictureIn(window); });
    std::printf("\n2. CPU time per frame of the tool's frame loop (main thread, frames shown without waiting for a "
                "refresh): "
                "with the strip shown and cached vs the same frame without it; medians of %d frames each\n",
                frames);
    std::printf("%-40s %10s %10s %12s %14s\n", "window, row", "with ms", "without ms", "difference",
                "strip calls ms");
    bool met = true;
    const auto measure = [&](const std::string& label) {
        framesUntil(loop, [&] { return everyPictureIn(window); });
        const FrameCost cost = frameCost(window, frames);
        const double difference = cost.with - cost.without;
        met = met && difference <= 0.1;
        std::printf("%-40s %10.3f %10.3f %10.3f ms %11.3f%s\n", label.c_str(), cost.with, cost.without,
                    difference, cost.stripCalls, difference <= 0.1 ? "" : "  (goal <= 0.1 ms MISSED)");
    };
    measure("500 x 400, 4k 5 6 7 8 9k");
    window.setPageRange(2, 501);
    measure("500 x 400, 1k 2 3 ...496 500 501 502k");
    window.set_window_size(1200, 800);
    framesUntil(loop, [&] { return window.width() == 1200; });
    measure("1200 x 800, 2-501 (more pages across)");
    window.setPageRange(5, 8);
    measure("1200 x 800, 4k 5 6 7 8 9k (larger)");
    std::printf("goal (difference <= 0.1 ms): %s\n", met ? "met" : "MISSED");
}

void benchMemory(const fs::path& document) {
    const std::size_t serviceLimit = preview::PreviewOptions().memoryLimit;
    gui::ToolWindowLoop loop(bench::thisProgramAsWorker());
    gui::DrubbWindow& window = loop.window();
    SDL_WarpMouseGlobal(1279, 1023);
    window.useInputFile(document);
    std::printf("\n3. Pictures held for the strip (window: pixels and textures; previews: their cache), 20,000-page "
                "document\n");
    std::printf("%-40s %8s %12s %12s %14s\n", "window, range", "pages", "window KiB", "previews KiB",
                "previews peak");
    struct Row {
        Vantor::Point size;
        int first;
        int last;
    };
    for (const Row& row : {Row{{500, 400}, 5, 8}, Row{{500, 400}, 2, 501}, Row{{500, 400}, 1, 20000},
                           Row{{1200, 900}, 1, 20000}}) {
        window.set_window_size(row.size.x, row.size.y);
        window.setPageRange(row.first, row.last);
        framesUntil(loop, [&] {
            return window.width() == row.size.x && window.height() == row.size.y && everyPictureIn(window);
        });
        int pages = 0;
        for (const gui::StripSlot& slot : window.removalStrip().shownLayout().slots) {
            pages += slot.kind == gui::StripSlot::Kind::leftOut ? 0 : 1;
        }
        const std::string label = std::to_string(row.size.x) + " x " + std::to_string(row.size.y) + ", " +
                                  std::to_string(row.first) + "-" + std::to_string(row.last);
        std::printf("%-40s %8d %12zu %12zu %14zu\n", label.c_str(), pages,
                    window.removalStrip().heldPictureBytes() / 1024,
                    window.removalStrip().previewService().heldBytes() / 1024,
                    window.removalStrip().previewService().peakHeldBytes() / 1024);
    }
    const std::size_t thumbnailBytes = std::size_t{gui::strip::MAX_PAGES_ACROSS} * 4 *
                                       gui::strip::boxWidthFor(gui::strip::MAX_BOX_HEIGHT) * gui::strip::MAX_BOX_HEIGHT;
    std::printf("bound: window <= %zu KiB (the pages' pixels: %d pages of at most %d x %d) + 2 x 4 B a pixel of "
                "the strip's area (the row picture and its texture) + 2 x %zu KiB (the enlarged page and its "
                "texture); previews <= %zu KiB\n",
                thumbnailBytes / 1024, gui::strip::MAX_PAGES_ACROSS, gui::strip::boxWidthFor(gui::strip::MAX_BOX_HEIGHT),
                gui::strip::MAX_BOX_HEIGHT, serviceLimit / 2 / 1024, serviceLimit / 1024);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string(argv[1]) == preview::RENDER_WORKER_OPTION) {
        preview::runRenderWorkerOnStandardStreams();
    }
    int runs = 21;
    int frames = 2000;
    fs::path keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--frames") {
            frames = std::max(100, std::atoi(argv[i + 1]));
        } else if (option == "--keep") {
            keep = argv[i + 1];
        } else {
            std::cerr << "usage: " << argv[0] << " [--runs N] [--frames N] [--keep FOLDER]\n";
            return 2;
        }
    }
    try {
        const auto privateDisplay = bench::displayForBenchmark();
        const bench::DocumentFolder documentFolder(keep, "bench-removal-strip");
        const fs::path& folder = documentFolder.path();
        std::cout << "Making the documents in " << folder << " ..." << std::endl;
        makeDocuments(folder, {20000, 1000, 12});
        const std::vector<Document> documents = {
            {"20,000 pages of text", folder / "doc20000.pdf"},
            {"300 images of 1 MiB", folder / "images300.pdf"},
            {"1,000 pages of text", folder / "doc1000.pdf"},
        };

        benchFirstThumbnail(documents, folder / "doc12.pdf", runs);
        benchFrames(folder / "doc1000.pdf", frames);
        benchMemory(folder / "doc20000.pdf");
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
