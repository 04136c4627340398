// bench_window_work [--program WINDOW_PROGRAM] [--runs N] [--keep FOLDER] [--at-rest-only]:
// what the tool's window costs at rest and while "Remove" works, on the
// 20,000-page text document (object streams, as current producers write
// them).
//
// 1. At rest: the window program (by default the one built beside this
//    benchmark; --program measures another build of it, e.g. an older one)
//    started with the document as its input, the strip shown, the pointer
//    off the window; its processor time (user + system, /proc/PID/stat)
//    over 20 s, as a share of one core. Then the same with the pointer on a
//    page of the strip, which shows that page enlarged. Goal: at most 0.5 %
//    each. --at-rest-only measures this alone (e.g. of an older build).
// 2. "Remove" in the tool's own frame loop (ToolWindowLoop), in this
//    process: the longest and the median gap between two frames shown while
//    the removal runs (goal: longest <= 100 ms), and the removal's time from
//    the click to its end next to the command line's (`page-removal
//    --remove 5-8 IN OUT`, as a whole process) for the same job (goal: at
//    most 1.1x); medians of N runs each (default 3), in turns. The
//    "Information" box at the end is dismissed by xdotool.
// 3. Memory: this process's resident memory before the first removal, its
//    peak, and after the last one (goal: after within 20 % of before); the
//    command line's peak for the same job, for reference.
//
// Opens its windows on a private Xvfb when DISPLAY is not set. Needs Xvfb,
// xdotool, xwininfo and qpdf (scripts/setup.sh --bench). The program is its
// own render worker.

#include "gui/benchmarks/BenchmarkDisplay.h"
#include "gui/DrubbWindow.h"
#include "gui/ToolWindowLoop.h"
#include "preview/worker/RenderWorker.h"
#include "preview/benchmarks/BenchmarkDocuments.h"
#include "tests/support/ProcessStat.h"

#include <SDL.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using bench::Clock;
using bench::median;
using bench::milliseconds;

namespace {

constexpr int PAGE_COUNT = 20000;

// Starts a program with its arguments; its process id.
pid_t startProgram(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    if (child < 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
    return child;
}

struct Finished {
    Clock::duration wallTime{};
    long peakKiB = 0;
};

// Waits for a child; throws unless it ended with status 0.
Finished waitFor(pid_t child, Clock::time_point started) {
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("a program failed");
    }
    return {Clock::now() - started, usage.ru_maxrss};
}

// User and system time of a process so far, in seconds.
double cpuSecondsOf(pid_t process) {
    const auto stat = test_process::readProcessStat(static_cast<std::int64_t>(process));
    if (!stat) {
        throw std::runtime_error("cannot read the processor time of process " + std::to_string(process));
    }
    return static_cast<double>(stat->cpuTicks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A line of /proc/self/status, in KiB ("VmRSS", "VmHWM").
long selfStatusKiB(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return 0;
}

void pointerTo(int x, int y) {
    bench::run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

// The share of one core a process used over `seconds`, in percent.
double coreShareOver(pid_t process, int seconds) {
    const double before = cpuSecondsOf(process);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return (cpuSecondsOf(process) - before) * 100.0 / seconds;
}

void benchAtRest(const std::string& program, const fs::path& document) {
    std::printf("\n1. The window at rest, %s with the 20,000-page document: share of one core over 20 s\n",
                program.c_str());
    pointerTo(1279, 1023);
    const pid_t window = startProgram({program, document.string()});
    // Time to open, read the page count and render the strip's pictures.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double strip = coreShareOver(window, 20);
    // The window sits at (50, 50) and the strip's first page about 30 and 40
    // pixels into the strip, which starts 240 pixels down.
    pointerTo(50 + 45, 50 + 290);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double enlarged = coreShareOver(window, 20);
    pointerTo(1279, 1023);
    ::kill(window, SIGTERM);
    int status = 0;
    ::waitpid(window, &status, 0);
    std::printf("%-40s %8.2f %%%s\n", "strip shown, pointer off the window", strip, strip <= 0.5 ? "" : "  (goal <= 0.5 % MISSED)");
    std::printf("%-40s %8.2f %%%s\n", "a page enlarged", enlarged, enlarged <= 0.5 ? "" : "  (goal <= 0.5 % MISSED)");
}

// Dismisses every "Information" box that shows, until it is told to stop.
class BoxDismisser {
public:
    BoxDismisser()
        : thread([this] {
              while (!stopping) {
                  std::system("id=$(xwininfo -root -tree | awk '/\"Information\"/{print $1; exit}'); "
                              "[ -n \"$id\" ] && xdotool key --window \"$id\" Return >/dev/null 2>&1");
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
          }) {}
    ~BoxDismisser() {
        stopping = true;
        thread.join();
    }

private:
    std::atomic<bool> stopping{false};
    std::thread thread;
};

struct WindowRemoval {
    Clock::duration time{};
    double longestGapMs = 0;
    double medianGapMs = 0;
    int frames = 0;
};

WindowRemoval removeInWindow(gui::ToolWindowLoop& loop) {
    gui::DrubbWindow& window = loop.window();
    WindowRemoval result;
    std::vector<double> gaps;
    const auto start = Clock::now();
    window.processPDF();
    Clock::time_point lastFrame = start;
    while (window.removing()) {
        loop.showFrame();
        const auto now = Clock::now();
        gaps.push_back(milliseconds(now - lastFrame));
        lastFrame = now;
        loop.waitForNextFrame();
    }
    result.time = Clock::now() - start;
    // The frame that shows the "Information" box, until it is dismissed.
    loop.showFrame();
    result.frames = static_cast<int>(gaps.size());
    if (!gaps.empty()) {
        result.longestGapMs = *std::max_element(gaps.begin(), gaps.end());
        result.medianGapMs = median(gaps);
    }
    return result;
}

void benchRemoval(const std::string& commandLine, const fs::path& document, const fs::path& folder, int runs) {
    gui::ToolWindowLoop loop;
    gui::DrubbWindow& window = loop.window();
    SDL_WarpMouseGlobal(1279, 1023);
    window.useInputFile(document);
    window.useOutputFile(folder / "window-output.pdf");
    const auto giveUp = Clock::now() + std::chrono::seconds(120);
    while (window.readingPageCount() || window.removalStrip().shownLayout().empty()) {
        if (Clock::now() > giveUp) {
            throw std::runtime_error("the page count was never read");
        }
        loop.showFrame();
        loop.waitForNextFrame();
    }
    const BoxDismisser dismisser;
    const long before = selfStatusKiB("VmRSS");
    std::vector<double> windowTimes;
    std::vector<double> commandLineTimes;
    std::vector<double> longestGaps;
    std::vector<double> medianGaps;
    long commandLinePeak = 0;
    for (int run = 0; run < runs; ++run) {
        const WindowRemoval removal = removeInWindow(loop);
        windowTimes.push_back(milliseconds(removal.time));
        longestGaps.push_back(removal.longestGapMs);
        medianGaps.push_back(removal.medianGapMs);
        const auto started = Clock::now();
        const Finished finished = waitFor(
            startProgram({commandLine, "--remove", "5-8", document.string(), (folder / "cli-output.pdf").string()}),
            started);
        commandLineTimes.push_back(milliseconds(finished.wallTime));
        commandLinePeak = std::max(commandLinePeak, finished.peakKiB);
    }
    // Let the frames after the box settle.
    for (int frame = 0; frame < 3; ++frame) {
        loop.showFrame();
        window.wait_for_input(0.1);
    }
    const long after = selfStatusKiB("VmRSS");
    const long peak = selfStatusKiB("VmHWM");

    const double longest = *std::max_element(longestGaps.begin(), longestGaps.end());
    const double ratio = median(windowTimes) / median(commandLineTimes);
    std::printf("\n2. \"Remove\" of pages 5-8 of the 20,000-page document, medians of %d runs\n", runs);
    std::printf("%-48s %10.0f ms\n", "in the window, click to end", median(windowTimes));
    std::printf("%-48s %10.0f ms\n", "command line, whole process", median(commandLineTimes));
    std::printf("%-48s %10.2f%s\n", "ratio", ratio, ratio <= 1.1 ? "" : "  (goal <= 1.1 MISSED)");
    std::printf("%-48s %10.1f ms%s\n", "longest gap between frames (all runs)", longest,
                longest <= 100.0 ? "" : "  (goal <= 100 ms MISSED)");
    std::printf("%-48s %10.1f ms\n", "median gap between frames", median(medianGaps));
    std::printf("\n3. Memory (resident, KiB)\n");
    std::printf("%-48s %10ld\n", "window process before the removals", before);
    std::printf("%-48s %10ld\n", "window process, peak", peak);
    std::printf("%-48s %10ld%s\n", "window process after them", after,
                after <= before * 12 / 10 ? "" : "  (goal: within 20 % of before MISSED)");
    std::printf("%-48s %10ld\n", "command line, peak", commandLinePeak);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string(argv[1]) == preview::RENDER_WORKER_OPTION) {
        preview::runRenderWorkerOnStandardStreams();
    }
    std::string program = PAGE_REMOVAL_WINDOW;
    int runs = 3;
    fs::path keep;
    bool atRestOnly = false;
    const auto usage = [&] {
        std::cerr << "usage: " << argv[0] << " [--program WINDOW_PROGRAM] [--runs N] [--keep FOLDER] [--at-rest-only]\n";
        return 2;
    };
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--at-rest-only") {
            atRestOnly = true;
            --i;
        } else if (i + 1 >= argc) {
            return usage();
        } else if (option == "--program") {
            program = argv[i + 1];
        } else if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--keep") {
            keep = argv[i + 1];
        } else {
            return usage();
        }
    }
    try {
        const auto privateDisplay = bench::displayForBenchmark();
        const bench::DocumentFolder documentFolder(keep, "bench-window-work");
        const fs::path& folder = documentFolder.path();
        std::cout << "Making the document in " << folder << " ..." << std::endl;
        const fs::path document = bench::makeTextDocument(folder, PAGE_COUNT);
        benchAtRest(program, document);
        if (!atRestOnly) {
            benchRemoval(PAGE_REMOVAL_COMMAND_LINE, document, folder, runs);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
