// GUI panels: geometry, transparency, naming and reuse; text panels.
#include "AnimationWindow.h"
#include "gui/Panel.h"
#include "window_test_support.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <string>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::Point;
using Vantor::testing::countPixels;
using Vantor::testing::pixelAt;
using Vantor::testing::rendererOfWindowTitled;

// What ImGui and the window report about a panel while it is open: its corner, its outer size and
// the size of its content row.
struct PanelGeometry {
    ImVec2 position;
    ImVec2 size;
    ImVec2 row;
};

class APanel : public ::testing::Test {
protected:
    // Each call uses a new name, because ImGui remembers windows by name and an earlier panel's
    // state could otherwise show up. The values are read before endNuklearDraw, while the panel is
    // still ImGui's current window.
    PanelGeometry open(Point position, std::uint32_t width, std::uint32_t height) {
        window.startNuklearDraw(position, "panel " + std::to_string(++panels), width, height);
        const PanelGeometry geometry{ImGui::GetWindowPos(), ImGui::GetWindowSize(),
                                     Vantor::internal::currentPanelRowSize()};
        window.endNuklearDraw();
        return geometry;
    }

    // The expected sizes of panels without a size follow from these 500 x 300 pixels, and the
    // title is what the pixel tests use to find the renderer.
    AnimationWindow window{0, 0, 500, 300, "panels"};
    int panels = 0;
};

TEST_F(APanel, TheWidthAllowanceIsTwiceTheWindowPadding) {
    // Twice 4 gives the 8 pixels that the expected widths below contain, as in 100 + 8 = 108.
    EXPECT_EQ(ImGui::GetStyle().WindowPadding.x, 4.0f);
}

TEST_F(APanel, GeometryFollowsPositionAndSize) {
    // A given width grows by 8, and a height below 50 is raised to 50. Without any size, the panel
    // at (100, 50) gets 500 - 100 + 20 = 420 by 300 - 50 + 20 = 270. At (470, 280) the height
    // would be 40 and becomes 50. The row is 20 lower than the panel, so 200 leaves 180.
    const struct {
        Point position;
        std::uint32_t width, height;
        float panelWidth, panelHeight, rowHeight;
    } cases[] = {
        {{100, 30}, 100, 30, 108, 50, 30},   // a widget 100 x 30
        {{100, 30}, 100, 200, 108, 200, 180},  // a widget 200 high
        {{100, 50}, 0, 0, 420, 270, 250},    // no size: to the edges and 20 beyond
        {{10, 10}, 0, 30, 8, 50, 30},        // no width: the allowance alone
        {{10, 10}, 40, 0, 48, 50, 30},       // no height: the minimum height
        {{470, 280}, 0, 0, 50, 50, 30},      // near the corner: raised to the minimum height
        {{180, 30}, 20 * 7, 20, 148, 50, 30},  // a 7-byte text at size 20
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at (" << c.position.x << ", " << c.position.y << ") size " << c.width
                                          << " x " << c.height);
        const PanelGeometry panel = open(c.position, c.width, c.height);
        EXPECT_EQ(panel.position.x, static_cast<float>(c.position.x));
        EXPECT_EQ(panel.position.y, static_cast<float>(c.position.y));
        EXPECT_EQ(panel.size.x, c.panelWidth);
        EXPECT_EQ(panel.size.y, c.panelHeight);
        EXPECT_EQ(panel.row.y, c.rowHeight);
        EXPECT_EQ(panel.row.x, c.panelWidth - 8.0f);
    }
}

// Past an edge the distance to it would be negative; the panel then gets no
// extent in that direction (the GUI keeps a few pixels) instead of a
// wrapped-around one of four billion.
TEST_F(APanel, ASizelessPanelFarBeyondTheEdgesStaysSmall) {
    // At (600, 100) the width would be 500 - 600 + 20 = -80, so only the GUI's few pixels remain,
    // while the height is 300 - 100 + 20 = 220. Negative positions enlarge the panel: 500 + 100 +
    // 20 = 620. Widths are upper bounds, but heights are exact because the minimum of 50 applies.
    const struct {
        Point position;
        float maximumWidth, height;
    } cases[] = {
        {{600, 100}, 8, 220},
        {{100, 400}, 420, 50},
        {{5000, 5000}, 8, 50},
        {{-100, -100}, 620, 420},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at (" << c.position.x << ", " << c.position.y << ")");
        const PanelGeometry panel = open(c.position, 0, 0);
        EXPECT_LE(panel.size.x, c.maximumWidth);
        EXPECT_EQ(panel.size.y, c.height);
    }
}

TEST_F(APanel, IsTransparentAndFollowsItsPositionUnderTheSameName) {
    SDL_Renderer* renderer = rendererOfWindowTitled("panels");
    const Color red(255, 0, 0, 255);
    window.keep_previous_frame(true);
    for (const Point position : {Point{20, 20}, Point{200, 100}}) {
        window.draw_rectangle({0, 0}, 500, 300, red);
        // Both rounds use one name, so the second position has to win over the one ImGui remembers
        // for that window.
        window.startNuklearDraw(position, "moving", 100, 60);
        EXPECT_EQ(ImGui::GetWindowPos().x, static_cast<float>(position.x));
        EXPECT_EQ(ImGui::GetWindowPos().y, static_cast<float>(position.y));
        window.endNuklearDraw();
        window.next_frame();
        // All 150000 pixels must still be red; a background or border drawn by the panel would
        // lower the count.
        EXPECT_EQ(countPixels(renderer, {0, 0, 500, 300}, red), 500 * 300);
    }
}

TEST_F(APanel, TextPanelsAreNumberedPerFrameAndSizedByBytes) {
    // The width is the number of bytes times the size, plus 8: "first" gives 5 * 20 + 8 = 108, and
    // the three umlauts give 128 because each takes two bytes in UTF-8. Empty text still gets a
    // panel, 8 wide, and takes a number.
    window.draw_text({10, 20}, "first", Color::black, 20, Font::arial);
    window.draw_text({10, 80}, "\xC3\x84\xC3\x96\xC3\x9C", Color::black, 20, Font::arial);  // three letters, six bytes
    window.draw_text({10, 140}, "", Color::black, 10, Font::arial);
    const struct {
        const char* name;
        ImVec2 position, size;
    } expected[] = {
        {"text1", {10, 20}, {20 * 5 + 8, 50}},
        {"text2", {10, 80}, {20 * 6 + 8, 50}},
        {"text3", {10, 140}, {8, 50}},
    };
    for (const auto& [name, position, size] : expected) {
        SCOPED_TRACE(name);
        const ImGuiWindow* panel = ImGui::FindWindowByName(name);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->Active);
        EXPECT_EQ(panel->Pos.x, position.x);
        EXPECT_EQ(panel->Pos.y, position.y);
        EXPECT_EQ(panel->Size.x, size.x);
        EXPECT_EQ(panel->Size.y, size.y);
    }
    window.next_frame();
    window.draw_text({300, 200}, "again", Color::black, 20, Font::arial);
    const ImGuiWindow* first = ImGui::FindWindowByName("text1");
    EXPECT_TRUE(first->Active);
    EXPECT_EQ(first->Pos.x, 300.0f) << "the first text of the next frame reuses text1";
    // ImGui keeps windows of earlier frames, so text2 is still found but is inactive. A null
    // result, as for text4, means that no panel ever had that name.
    EXPECT_FALSE(ImGui::FindWindowByName("text2")->Active);
    EXPECT_EQ(ImGui::FindWindowByName("text4"), nullptr);
}

TEST_F(APanel, TextIsColoredAndStartsAtTheTopLeftOfItsPanel) {
    SDL_Renderer* renderer = rendererOfWindowTitled("panels");
    const Color ink(0, 160, 0, 255);
    window.keep_previous_frame(true);
    window.draw_text({100, 100}, "MMM", ink, 40, Font::arial_bold);
    window.next_frame();
    // Only pixels of exactly the ink colour count. Smoothed glyph edges have other colours, hence
    // a lower bound and not an exact number.
    EXPECT_GT(countPixels(renderer, {100, 100, 130, 50}, ink), 300);
    EXPECT_EQ(countPixels(renderer, {0, 0, 500, 100}, ink), 0) << "nothing above the panel";
    EXPECT_EQ(countPixels(renderer, {0, 0, 100, 300}, ink), 0) << "nothing left of the panel";
    EXPECT_EQ(countPixels(renderer, {0, 160, 500, 140}, ink), 0) << "top-aligned, not centred";
    EXPECT_EQ(pixelAt(renderer, 450, 250), Color(255, 255, 255, 255));
}

TEST_F(APanel, ContentIsClippedToItsPanel) {
    SDL_Renderer* renderer = rendererOfWindowTitled("panels");
    const Color ink(200, 0, 200, 255);
    window.keep_previous_frame(true);
    // The selected font stays current for the raw ImGui text below, which makes ten letters far
    // wider than the panel. This text lies outside both areas that are counted.
    window.draw_text({300, 200}, "x", ink, 30, Font::arial);  // selects a large font
    window.startNuklearDraw({50, 50}, "narrow", 30, 50);  // 38 pixels wide
    // The same colour as `ink`, so that the pixel counts see this text.
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(200, 0, 200, 255));
    ImGui::TextUnformatted("MMMMMMMMMM");
    ImGui::PopStyleColor();
    window.endNuklearDraw();
    window.next_frame();
    EXPECT_GT(countPixels(renderer, {50, 50, 38, 50}, ink), 100);
    // The panel starts at 50 and is 30 + 8 = 38 wide, so it ends at 88, where this area begins.
    EXPECT_EQ(countPixels(renderer, {88, 40, 200, 70}, ink), 0) << "text beyond the panel's right edge";
}

}  // namespace
