// Text drawing: text panels, their naming per frame, colors and layering.
#include "AnimationWindow.h"
#include "window_test_support.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::testing::countPixels;
using Vantor::testing::rendererOfWindowTitled;

TEST(DrawText, TextDrawnBeforeACoveringRectangleStillShowsOnTop) {
    AnimationWindow window(0, 0, 300, 200, "text on top");
    SDL_Renderer* renderer = rendererOfWindowTitled("text on top");
    ASSERT_NE(renderer, nullptr);
    // Keeps the drawn frame in the renderer, since the pixels are counted after next_frame().
    window.keep_previous_frame(true);
    const Color ink(255, 0, 0, 255);
    const Color cover(0, 0, 255, 255);
    window.draw_text({20, 20}, "MMMM", ink, 30, Font::arial);
    // Covers the whole 300 x 200 window after the text, so plain call order would leave no red at
    // all.
    window.draw_rectangle({0, 0}, 300, 200, cover);
    window.next_frame();
    const SDL_Rect textArea{20, 20, 140, 40};
    // Red must survive and blue must show between the letters, so a single-colored area fails.
    EXPECT_GT(countPixels(renderer, textArea, ink), 100);
    EXPECT_GT(countPixels(renderer, textArea, cover), 100);
}

}  // namespace
