// Lines: the frame time of 10,000 lines drawn with the toolkit's draw_line
// next to SFML drawing the same lines (LinesScene.h), each program a process
// of its own on the same display, in turns. Goal: at most 1.5 times SFML's.
//
//   build/subprojects/animationwindow/benchmarks/bench_lines [--runs N]   (default 3)
//
// Prints each run's median frame time of both programs, the median of the
// runs and the ratio. Opens its windows on a private Xvfb when DISPLAY is
// not set.
#include "LinesScene.h"
#include "PrivateXServer.h"
#include "ShellOutput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* FIGURE = "median frame ms: ";

// The figure a scene program printed, or nothing when it printed none.
std::optional<double> medianFrameOf(const char* program) {
    const std::string output = Vantor::testing::shellOutput(std::string("'") + program + "' 2>/dev/null");
    const std::size_t at = output.rfind(FIGURE);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::strtod(output.c_str() + at + std::strlen(FIGURE), nullptr);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string listed(const std::vector<double>& values) {
    std::string text;
    for (const double value : values) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%s%.2f", text.empty() ? "" : " ", value);
        text += figure;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
            return 2;
        }
    }
    std::unique_ptr<Vantor::testing::PrivateXServer> privateDisplay;
    if (std::getenv("DISPLAY") == nullptr) {
        privateDisplay = std::make_unique<Vantor::testing::PrivateXServer>();
        setenv("DISPLAY", privateDisplay->display().c_str(), 1);
    }

    std::vector<double> toolkit;
    std::vector<double> sfml;
    for (int run = 0; run < runs; ++run) {
        const std::optional<double> ours = medianFrameOf(BENCH_LINES_TOOLKIT);
        const std::optional<double> theirs = medianFrameOf(BENCH_LINES_SFML);
        if (!ours || !theirs) {
            std::fprintf(stderr, "%s printed no frame time\n", !ours ? BENCH_LINES_TOOLKIT : BENCH_LINES_SFML);
            return 1;
        }
        toolkit.push_back(*ours);
        sfml.push_back(*theirs);
    }

    using namespace lines_benchmark;
    std::printf("Lines: %d a frame in a %d x %d window, %d frames without vsync; median frame time of each run\n",
                LINES_PER_FRAME, WINDOW_WIDTH, WINDOW_HEIGHT, FRAMES);
    std::printf("  toolkit draw_line   %8.2f ms   (runs: %s)\n", median(toolkit), listed(toolkit).c_str());
    std::printf("  SFML sf::Lines      %8.2f ms   (runs: %s)\n", median(sfml), listed(sfml).c_str());
    std::printf("  toolkit / SFML      %8.2f      (goal: at most 1.5)\n", median(toolkit) / median(sfml));
    return 0;
}
