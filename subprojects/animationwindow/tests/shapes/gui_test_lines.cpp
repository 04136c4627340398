// Lines drawn into a real window, checked by reading the frame's pixels back.
// A line sets the pixels of SDL's own line walk: one pixel for every step
// along the longer axis, both ends included, each the pixel nearest to the
// line through the ends' centres; of two equally near ones, the one farther
// from the start.
#include "AnimationWindow.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Vantor::Color;
using Vantor::Point;

constexpr Color WHITE{255, 255, 255, 255};
constexpr Color BLUE{0, 0, 255, 255};

// The whole drawing surface, pixel by pixel (0xRRGGBB), row after row.
std::vector<std::uint32_t> surfacePixels(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) {
        pixels.clear();
    }
    for (std::uint32_t& pixel : pixels) {
        pixel &= 0x00FFFFFFu;
    }
    return pixels;
}

// Where two surfaces differ, at most a few places, for a failure's message.
std::string differences(const std::vector<std::uint32_t>& actual, const std::vector<std::uint32_t>& expected,
                        int width) {
    std::ostringstream out;
    int shown = 0;
    for (std::size_t i = 0; i < actual.size() && i < expected.size() && shown < 6; ++i) {
        if (actual[i] != expected[i]) {
            out << " (" << static_cast<int>(i) % width << ", " << static_cast<int>(i) / width << "): " << std::hex
                << actual[i] << " instead of " << expected[i] << std::dec << ";";
            ++shown;
        }
    }
    return out.str();
}

class LineDrawing : public ::testing::Test {
protected:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 240;

    Vantor::AnimationWindow window{20, 20, WIDTH, HEIGHT, "line drawing"};
    SDL_Renderer* const renderer = Vantor::testing::rendererOfWindowTitled("line drawing");

    void SetUp() override { ASSERT_NE(renderer, nullptr); }
};

// Short lines whose every pixel is written out: each direction of the
// horizontal, the vertical and the two diagonals, and shallow and steep
// lines whose middle pixels are ties, both ways (the pixels differ), some
// with an end on the window's edge.
TEST_F(LineDrawing, LineSetsExactlyThePixelsOfItsWalk) {
    struct Case {
        const char* what;
        Point start;
        Point end;
        std::vector<Point> pixels;
    };
    const Case cases[] = {
        {"rightwards", {10, 20}, {14, 20}, {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}}},
        {"leftwards", {14, 30}, {10, 30}, {{10, 30}, {11, 30}, {12, 30}, {13, 30}, {14, 30}}},
        {"downwards", {40, 10}, {40, 14}, {{40, 10}, {40, 11}, {40, 12}, {40, 13}, {40, 14}}},
        {"upwards", {50, 14}, {50, 10}, {{50, 10}, {50, 11}, {50, 12}, {50, 13}, {50, 14}}},
        {"down and right", {60, 10}, {64, 14}, {{60, 10}, {61, 11}, {62, 12}, {63, 13}, {64, 14}}},
        {"up and left", {74, 14}, {70, 10}, {{70, 10}, {71, 11}, {72, 12}, {73, 13}, {74, 14}}},
        {"down and left", {84, 10}, {80, 14}, {{84, 10}, {83, 11}, {82, 12}, {81, 13}, {80, 14}}},
        {"up and right", {90, 14}, {94, 10}, {{90, 14}, {91, 13}, {92, 12}, {93, 11}, {94, 10}}},
        {"shallow, ties, rightwards", {2, 50}, {6, 52}, {{2, 50}, {3, 51}, {4, 51}, {5, 52}, {6, 52}}},
        {"shallow, ties, leftwards", {6, 62}, {2, 60}, {{6, 62}, {5, 61}, {4, 61}, {3, 60}, {2, 60}}},
        {"steep, ties, downwards", {100, 50}, {102, 54}, {{100, 50}, {101, 51}, {101, 52}, {102, 53}, {102, 54}}},
        {"steep, ties, upwards", {102, 64}, {100, 60}, {{102, 64}, {101, 63}, {101, 62}, {100, 61}, {100, 60}}},
        {"a single point", {150, 50}, {150, 50}, {{150, 50}}},
        {"from the left edge", {0, 100}, {4, 102}, {{0, 100}, {1, 101}, {2, 101}, {3, 102}, {4, 102}}},
        {"to the bottom right corner",
         {315, 237},
         {319, 239},
         {{315, 237}, {316, 238}, {317, 238}, {318, 239}, {319, 239}}},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.what);
        window.setBackgroundColor(WHITE);
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(WIDTH * HEIGHT), 0xFFFFFFu);
        for (const Point pixel : check.pixels) {
            expected[static_cast<std::size_t>(pixel.y * WIDTH + pixel.x)] = 0x0000FFu;
        }

        window.draw_line(check.start, check.end, BLUE);

        const std::vector<std::uint32_t> actual = surfacePixels(renderer);
        ASSERT_EQ(actual.size(), expected.size());
        EXPECT_TRUE(actual == expected) << differences(actual, expected, WIDTH);
    }
}

// The same pixels as SDL_RenderDrawLine on the same renderer, for a few
// hundred lines of every kind: long ones at any slope, both ways, ends on
// the window's edges, ends outside the window. Every other line's color is
// translucent, so that a pixel the line set twice shows darker than one set
// once.
TEST(LineDrawingAtAScale, LineSetsTheSamePixelsAsSdlsOwnLineDrawing) {
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(::testing::Message() << "display scale " << scale);
        constexpr int width = 320;
        constexpr int height = 240;
        Vantor::AnimationWindow window(20, 20, width, height, "line drawing, compared", scale);
        SDL_Renderer* const renderer = Vantor::testing::rendererOfWindowTitled("line drawing, compared");
        ASSERT_NE(renderer, nullptr);
        int pixelWidth = 0;
        int pixelHeight = 0;
        SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);

        std::uint64_t state = 12345;
        const auto next = [&state](int low, int high) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return low + static_cast<int>((state >> 33) % static_cast<std::uint64_t>(high - low + 1));
        };
        const auto onEdge = [&]() -> Point {
            switch (next(0, 3)) {
                case 0: return {0, next(0, height - 1)};
                case 1: return {width - 1, next(0, height - 1)};
                case 2: return {next(0, width - 1), 0};
                default: return {next(0, width - 1), height - 1};
            }
        };
        std::vector<std::pair<Point, Point>> lines;
        for (int i = 0; i < 150; ++i) {
            lines.push_back({{next(0, width - 1), next(0, height - 1)}, {next(0, width - 1), next(0, height - 1)}});
        }
        for (int i = 0; i < 60; ++i) {
            const Point from{next(0, width - 1), next(0, height - 1)};
            lines.push_back({from, {from.x + next(-12, 12), from.y + next(-12, 12)}});
        }
        for (int i = 0; i < 60; ++i) {
            lines.push_back({onEdge(), onEdge()});
        }
        for (int i = 0; i < 30; ++i) {
            const Point outside{next(-400, width + 400), next(-400, height + 400)};
            lines.push_back({outside, {next(0, width - 1), next(0, height - 1)}});
        }
        bool translucent = false;
        for (const auto& [start, end] : lines) {
            translucent = !translucent;
            const Color color = translucent ? Color{0, 0, 255, 128} : BLUE;
            SCOPED_TRACE(::testing::Message() << "line (" << start.x << ", " << start.y << ") to (" << end.x << ", "
                                              << end.y << ")");
            window.setBackgroundColor(WHITE);
            SDL_SetRenderDrawColor(renderer, color.redChannel, color.greenChannel, color.blueChannel,
                                   color.alphaChannel);
            SDL_RenderDrawLine(renderer, start.x, start.y, end.x, end.y);
            const std::vector<std::uint32_t> bySdl = surfacePixels(renderer);

            window.setBackgroundColor(WHITE);
            window.draw_line(start, end, color);
            const std::vector<std::uint32_t> byToolkit = surfacePixels(renderer);

            ASSERT_EQ(byToolkit.size(), static_cast<std::size_t>(pixelWidth * pixelHeight));
            EXPECT_TRUE(byToolkit == bySdl) << differences(byToolkit, bySdl, pixelWidth);
        }
    }
}

}  // namespace
