// Drawing over the GUI (draw_over_gui), resizing the window
// (set_window_size) and showing frames without waiting for the display
// (set_vsync), in real windows, checked by reading the frame back.
#include "AnimationWindow.h"
#include "Image.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::testing::countPixels;
using Vantor::testing::pixelAt;
using Vantor::testing::rendererOfWindowTitled;
using Vantor::testing::sdlWindowTitled;

const Color ink(255, 0, 0, 255);
const Color cover(0, 160, 0, 255);
const Color later(0, 0, 255, 255);

// Text is GUI content, drawn over the frame's shapes; what draw_over_gui
// draws lies over the text, whatever the order of the calls.
TEST(DrawOverGui, ShapesAndImagesGivenToItLieOverTheText) {
    AnimationWindow window(0, 0, 300, 200, "over the gui");
    SDL_Renderer* renderer = rendererOfWindowTitled("over the gui");
    ASSERT_NE(renderer, nullptr);
    window.keep_previous_frame(true);
    std::vector<std::uint32_t> blue(10 * 10, 0xFF0000FFu);
    Vantor::Image picture = Vantor::Image::fromArgbPixels(blue, 10, 10);

    // Given before the text is drawn: it still goes over it.
    window.draw_over_gui([&] { window.draw_rectangle({20, 20}, 60, 50, cover); });
    window.draw_over_gui([&] { window.draw_image({40, 30}, picture, 20, 20); });
    window.draw_text({20, 20}, "MMMMMM", ink, 30, Font::arial);
    window.next_frame();

    EXPECT_EQ(countPixels(renderer, {20, 20, 60, 50}, ink), 0) << "the text under the rectangle is covered";
    EXPECT_GT(countPixels(renderer, {80, 20, 80, 40}, ink), 50) << "the text beside it shows";
    EXPECT_EQ(pixelAt(renderer, 25, 25), cover);
    EXPECT_EQ(pixelAt(renderer, 50, 40), later) << "the second drawing goes over the first";
}

TEST(DrawOverGui, RunsOnceAndWhatItAsksForBelongsToTheNextFrame) {
    AnimationWindow window(0, 0, 300, 200, "over the gui, once");
    SDL_Renderer* renderer = rendererOfWindowTitled("over the gui, once");
    ASSERT_NE(renderer, nullptr);
    window.keep_previous_frame(true);
    int runs = 0;
    window.draw_over_gui([&] {
        ++runs;
        window.draw_rectangle({0, 0}, 50, 50, cover);
        window.draw_over_gui([&] { window.draw_rectangle({100, 0}, 50, 50, later); });
        // Text has no place there: the GUI of this frame is drawn already.
        window.draw_text({0, 100}, "MMMM", ink, 30, Font::arial);
    });

    window.next_frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(pixelAt(renderer, 10, 10), cover);
    EXPECT_NE(pixelAt(renderer, 110, 10), later);
    EXPECT_EQ(countPixels(renderer, {0, 100, 150, 40}, ink), 0);

    window.next_frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(pixelAt(renderer, 110, 10), later);
    EXPECT_EQ(countPixels(renderer, {0, 100, 150, 40}, ink), 0) << "the text never shows";
}

TEST(SetWindowSize, ResizesTheDrawingAreaAndKeepsTheCorner) {
    AnimationWindow window(40, 30, 320, 240, "resized");
    SDL_Window* sdlWindow = sdlWindowTitled("resized");
    ASSERT_NE(sdlWindow, nullptr);

    window.set_window_size(400, 350);
    window.next_frame();
    EXPECT_EQ(window.width(), 400);
    EXPECT_EQ(window.height(), 350);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);

    // The new area is drawn into like the old one.
    window.keep_previous_frame(true);
    window.draw_rectangle({380, 330}, 20, 20, cover);
    window.next_frame();
    EXPECT_EQ(pixelAt(rendererOfWindowTitled("resized"), 390, 340), cover);
}

// The window, with the frame drawn around it (none on the Linux tests'
// private X server, a thin one under Wine), ends at the display's usable edge.
TEST(SetWindowSize, StaysWithinTheDisplay) {
    AnimationWindow window(100, 200, 320, 240, "resized beyond");
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int borderTop = 0;
    int borderLeft = 0;
    int borderBottom = 0;
    int borderRight = 0;
    if (SDL_GetWindowBordersSize(sdlWindowTitled("resized beyond"), &borderTop, &borderLeft, &borderBottom,
                                 &borderRight) != 0) {
        borderBottom = borderRight = 0;
    }

    window.set_window_size(5000, 5000);
    window.next_frame();
    EXPECT_EQ(window.width(), usable.x + usable.w - 100 - borderRight);
    EXPECT_EQ(window.height(), usable.y + usable.h - 200 - borderBottom);

    window.set_window_size(0, -4);
    window.next_frame();
    EXPECT_EQ(window.width(), 1);
    EXPECT_EQ(window.height(), 1);
}

// The renderer reports whether it waits for the refresh; frames are shown
// either way.
TEST(SetVsync, SwitchesTheWaitForTheDisplaysRefreshOffAndOn) {
    AnimationWindow window(0, 0, 200, 100, "vsync");
    SDL_Renderer* renderer = rendererOfWindowTitled("vsync");
    ASSERT_NE(renderer, nullptr);
    const auto waits = [&] {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    };
    EXPECT_TRUE(waits());

    window.set_vsync(false);
    EXPECT_FALSE(waits());
    window.keep_previous_frame(true);
    window.draw_rectangle({10, 10}, 20, 20, cover);
    window.next_frame();
    EXPECT_EQ(pixelAt(renderer, 20, 20), cover);

    window.set_vsync(true);
    EXPECT_TRUE(waits());
}

}  // namespace
