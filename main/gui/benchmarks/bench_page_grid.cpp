// bench_page_grid [--runs N] [--frames N] [--keep FOLDER]: the view of all
// pages ("All pages") in the tool's own window, on a 20,000-page document.
//
// 1. CPU time per frame (the main thread's, frames shown without waiting
//    for a refresh, as in the tool) while the view scrolls by a row every
//    frame (a wheel event each frame, through SDL's queue as the mouse sends
//    it), so that every frame lays out a new row, asks for its pictures and
//    takes those that came; next to the plain window's frame (the view
//    closed, the strip shown and cached). Medians of N frames each, in
//    alternating blocks. Goal: the view's frame within 2 ms of the plain one.
// 2. Time to the first pictures: from opening the view (toggleAllPages) on
//    a document just chosen to the end of the frame that presented its
//    first picture, and the frame that presented every page in view; next
//    to the strip's first thumbnail today (from useInputFile to the frame
//    that presented it). Medians of N runs, in turns, the tool's frame loop
//    (ToolWindowLoop), the render worker running.
//
// The program is its own render worker. It opens its windows on a private
// Xvfb when DISPLAY is not set.

#include "gui/benchmarks/BenchmarkDisplay.h"
#include "gui/benchmarks/BenchmarkWorker.h"
#include "gui/DrubbWindow.h"
#include "gui/ToolWindowLoop.h"
#include "preview/worker/RenderWorker.h"
#include "preview/benchmarks/BenchmarkDocuments.h"
#include "system/ProgramFiles.h"
#include "system/Utf8Path.h"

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
using bench::median;
using bench::milliseconds;

namespace {

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the tool's frames until `done`, at least two; throws after two
// minutes, telling what the window showed.
void framesUntil(gui::ToolWindowLoop& loop, const std::function<bool()>& done) {
    const auto giveUp = Clock::now() + std::chrono::seconds(120);
    // The waits are bounded: what `done` waits for may be there after a
    // frame with nothing new for the window to wait for.
    const auto frame = [&] {
        loop.showFrame();
        loop.window().wait_for_input(std::min(loop.window().secondsUntilRedraw(), 0.05));
    };
    frame();
    frame();
    while (!done()) {
        if (Clock::now() > giveUp) {
            throw std::runtime_error("the window never got there; its line: " + loop.window().removalPreviewText());
        }
        frame();
    }
}

bool everyPageInViewShown(const gui::DrubbWindow& window) {
    const gui::PageGrid& grid = window.pageGrid();
    const gui::PageGridLayout& layout = grid.layout();
    if (!grid.isOpen() || layout.lastShownPage() < layout.firstShownPage()) {
        return false;
    }
    for (int page = layout.firstShownPage(); page <= layout.lastShownPage(); ++page) {
        if (grid.pictureOf(page) == gui::PageGrid::Picture::waiting) {
            return false;
        }
    }
    return true;
}

bool stripShown(const gui::DrubbWindow& window) {
    const gui::StripLayout& layout = window.removalStrip().shownLayout();
    return !layout.empty() && window.removalStrip().picturesDrawn() > 0;
}

// One frame of the tool, its CPU time on this thread.
double timedFrame(gui::DrubbWindow& window) {
    const double start = threadCpuMilliseconds();
    window.prepareFrame();
    window.next_frame();
    return threadCpuMilliseconds() - start;
}

void scrollOneRow(bool down) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = down ? -1 : 1;
    wheel.wheel.preciseY = down ? -1.0f : 1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
}

void benchFrames(const fs::path& document, int frames) {
    gui::ToolWindowLoop loop(bench::thisProgramAsWorker());
    gui::DrubbWindow& window = loop.window();
    SDL_WarpMouseGlobal(1279, 1023);
    window.useInputFile(document);
    framesUntil(loop, [&] { return stripShown(window) && !window.readingPageCount(); });
    window.toggleAllPages();
    framesUntil(loop, [&] { return everyPageInViewShown(window); });
    std::vector<double> scrolling;
    std::vector<double> plain;
    int row = 0;
    bool down = true;
    // The most pages the view asked for at once while it scrolled.
    int mostPagesNear = 0;
    const auto block = [&](bool view, bool keep) {
        if (window.pageGrid().isOpen() != view) {
            window.toggleAllPages();
            // Settled before it is measured: the strip cached, the view's rows asked for.
            framesUntil(loop, [&] { return view ? everyPageInViewShown(window) : stripShown(window); });
        }
        for (int i = 0; i < 50; ++i) {
            if (view) {
                // Down through the document and back, a row a frame.
                const int lastRow = window.pageGrid().layout().lastFirstRow();
                down = row >= lastRow ? false : row <= 0 ? true : down;
                row += down ? 1 : -1;
                scrollOneRow(down);
            }
            const double cost = timedFrame(window);
            if (view) {
                mostPagesNear = std::max(mostPagesNear, window.pageGrid().lastWantedPage() -
                                                            window.pageGrid().firstWantedPage() + 1);
            }
            if (keep) {
                (view ? scrolling : plain).push_back(cost);
            }
        }
    };
    block(true, false);
    block(false, false);
    for (int done = 0; done < frames; done += 50) {
        block(true, true);
        block(false, true);
    }
    const gui::PageGridLayout& layout = window.pageGrid().layout();
    const double difference = median(scrolling) - median(plain);
    std::printf("\n1. CPU time per frame (main thread, frames shown without waiting for a refresh), 20,000 pages, "
                "500 x 760, %d x %d pages in view: the view scrolling a row every frame vs the plain window "
                "(view closed, strip shown); medians of %d frames each\n",
                layout.columns, layout.visibleRows, frames);
    std::printf("%-34s %10.3f ms  (90th percentile %.3f)\n", "view, scrolling", median(scrolling),
                [&] {
                    std::vector<double> sorted = scrolling;
                    std::sort(sorted.begin(), sorted.end());
                    return sorted[sorted.size() * 9 / 10];
                }());
    std::printf("%-34s %10.3f ms\n", "plain window", median(plain));
    std::printf("difference %.3f ms; goal (<= 2 ms): %s\n", difference, difference <= 2.0 ? "met" : "MISSED");
    std::printf("pictures held: window at most %d pages near the view; previews' peak %zu KiB, bound %zu KiB "
                "(their limit)\n",
                mostPagesNear,
                window.removalStrip().previewService().peakHeldBytes() / 1024,
                preview::PreviewOptions().memoryLimit / 1024);
}

// The tool's wait for its next frame, bounded at a second in case a wake-up
// goes astray: the medians shrug off such a run, a hung benchmark would not.
void waitAsTheTool(gui::ToolWindowLoop& loop) {
    loop.window().wait_for_input(std::min(loop.window().secondsUntilRedraw(), 1.0));
}

struct FirstPictures {
    double first = 0;
    double all = 0;
};

// Another document first, so that this one starts afresh, its count read.
void startAfresh(gui::ToolWindowLoop& loop, const fs::path& other) {
    gui::DrubbWindow& window = loop.window();
    if (window.pageGrid().isOpen()) {
        window.toggleAllPages();
    }
    window.useInputFile(other);
    framesUntil(loop, [&] { return stripShown(window) && !window.readingPageCount(); });
    // What is still on its way for that one comes now, not in the measurement.
    window.wait_for_input(0.05);
}

FirstPictures viewFirstPictures(gui::ToolWindowLoop& loop, const fs::path& document, const fs::path& other) {
    gui::DrubbWindow& window = loop.window();
    startAfresh(loop, other);
    window.useInputFile(document);
    // The view opens once the page count is known, as the button works.
    framesUntil(loop, [&] { return !window.readingPageCount() && window.removalPreviewText().rfind("Removes", 0) == 0; });
    const auto start = Clock::now();
    window.toggleAllPages();
    FirstPictures times;
    for (;;) {
        loop.showFrame();
        if (times.first == 0 && window.pageGrid().picturesDrawn() > 0) {
            times.first = milliseconds(Clock::now() - start);
        }
        if (everyPageInViewShown(window) &&
            window.pageGrid().picturesDrawn() ==
                window.pageGrid().layout().lastShownPage() - window.pageGrid().layout().firstShownPage() + 1) {
            times.all = milliseconds(Clock::now() - start);
            return times;
        }
        if (Clock::now() - start > std::chrono::seconds(60)) {
            throw std::runtime_error("no pictures in the view of " + document.string());
        }
        waitAsTheTool(loop);
    }
}

double stripFirstPicture(gui::ToolWindowLoop& loop, const fs::path& document, const fs::path& other) {
    gui::DrubbWindow& window = loop.window();
    startAfresh(loop, other);
    const auto start = Clock::now();
    window.useInputFile(document);
    for (;;) {
        loop.showFrame();
        if (window.removalStrip().picturesDrawn() > 0) {
            return milliseconds(Clock::now() - start);
        }
        if (Clock::now() - start > std::chrono::seconds(60)) {
            throw std::runtime_error("no thumbnail of " + document.string());
        }
        waitAsTheTool(loop);
    }
}

void benchFirstPictures(const fs::path& document, const fs::path& other, int runs) {
    gui::ToolWindowLoop loop(bench::thisProgramAsWorker());
    SDL_WarpMouseGlobal(1279, 1023);
    std::vector<double> first;
    std::vector<double> all;
    std::vector<double> strip;
    viewFirstPictures(loop, document, other);  // unmeasured: the file into the page cache
    for (int run = 0; run < runs; ++run) {
        const FirstPictures view = viewFirstPictures(loop, document, other);
        first.push_back(view.first);
        all.push_back(view.all);
        strip.push_back(stripFirstPicture(loop, document, other));
    }
    std::printf("\n2. First pictures, 20,000 pages, medians of %d runs in turns (the tool's frame loop, worker "
                "running)\n",
                runs);
    std::printf("%-52s %10.2f ms\n", "view: opened to first picture presented", median(first));
    std::printf("%-52s %10.2f ms\n", "view: opened to every page in view presented", median(all));
    std::printf("%-52s %10.2f ms\n", "strip today: input chosen to first thumbnail", median(strip));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string(argv[1]) == preview::RENDER_WORKER_OPTION) {
        preview::runRenderWorkerOnStandardStreams();
    }
    int runs = 11;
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
        const bench::DocumentFolder documents(keep, "bench-page-grid");
        const fs::path& folder = documents.path();
        std::cout << "Making the documents in " << folder << " ..." << std::endl;
        bench::makeDocuments(folder, {20000, 12});
        benchFrames(folder / "doc20000.pdf", frames);
        benchFirstPictures(folder / "doc20000.pdf", folder / "doc12.pdf", runs);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
