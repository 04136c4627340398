#pragma once

// The scene of the lines benchmark (bench_lines): what the toolkit's program
// and the SFML one both draw, the same lines in the same window, so that
// their frame times compare the line drawing and nothing else.
//
// Every frame draws 10,000 lines between points spread over an 800 x 600
// window, in five opaque colors, for 300 frames, without waiting for the
// display's refresh. A program prints the median time of its frames (the
// lines, showing the frame, taking its events) on a line of its own:
// "median frame ms: 21.7".

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace lines_benchmark {

constexpr int WINDOW_WIDTH = 800;
constexpr int WINDOW_HEIGHT = 600;
constexpr int LINES_PER_FRAME = 10000;
constexpr int FRAMES = 300;

struct Line {
    int x1, y1, x2, y2;
    std::uint8_t red, green, blue;
};

// A fixed sequence from a linear congruential generator of its own: the
// standard library's distributions may differ between libraries, the
// lines of the two programs must not.
inline std::vector<Line> sceneLines() {
    struct Rgb {
        std::uint8_t red, green, blue;
    };
    static constexpr std::array<Rgb, 5> colors{{{0, 0, 0}, {200, 30, 30}, {30, 120, 30}, {30, 60, 200}, {160, 100, 0}}};
    std::uint64_t state = 20260101;
    const auto next = [&state](int bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(bound));
    };
    std::vector<Line> lines;
    lines.reserve(LINES_PER_FRAME);
    for (int i = 0; i < LINES_PER_FRAME; ++i) {
        const int x1 = next(WINDOW_WIDTH);
        const int y1 = next(WINDOW_HEIGHT);
        const int x2 = next(WINDOW_WIDTH);
        const int y2 = next(WINDOW_HEIGHT);
        const Rgb color = colors[static_cast<std::size_t>(i) % colors.size()];
        lines.push_back({x1, y1, x2, y2, color.red, color.green, color.blue});
    }
    return lines;
}

inline void printMedianFrame(std::vector<double> frameMilliseconds) {
    std::sort(frameMilliseconds.begin(), frameMilliseconds.end());
    std::printf("median frame ms: %.2f\n", frameMilliseconds[frameMilliseconds.size() / 2]);
    std::fflush(stdout);
}

}  // namespace lines_benchmark
