// The widget pass of a frame: font selection, panels, visibility and the
// one-callback-per-frame rule, with a widget that records what it sees.
#include "AnimationWindow.h"
#include "Widget.h"
#include "gui/Panel.h"
#include "text/FontSearch.h"
#include "window_test_support.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::Point;

// How the GUI names the font of the widget pass: the file the font search
// finds for Arial (LiberationSans-Regular.ttf on Debian, arial.ttf on
// Windows), at 18 pixels.
std::string arialAt18() {
    using namespace Vantor::internal;
    // ImGui names a font loaded from a file by its file name and pixel size, so this string can be
    // compared directly with GetDebugName().
    return findFaceFile(TTFFilenames.at(Font::arial)).filename().string() + ", 18px";
}

// Acts (as if the user had used its control) in the frames it is told to.
class RecordingWidget : public Vantor::Widget {
public:
    using Widget::Widget;

    // Everything is recorded before the widget changes anything, so fontSeen is the font the pass
    // selected and eventFiredSeen is the flag as earlier widgets left it.
    void update(ImGuiContext* context, bool& eventFired) override {
        ++updates;
        contextSeen = context;
        fontSeen = ImGui::GetFont()->GetDebugName();
        panelSeen = ImGui::GetCurrentWindow()->Name;
        panelPosition = ImGui::GetWindowPos();
        panelSize = ImGui::GetWindowSize();
        rowSize = Vantor::internal::currentPanelRowSize();
        eventFiredSeen = eventFired;
        if (changeFont) {
            // Leaves another font current for whatever comes next.
            ImGui::SetCurrentFont(ImGui::GetIO().Fonts->Fonts[0]);
        }
        // The request is spent even when an earlier widget has already fired, so a widget that was
        // held back does not fire a frame later unless the test sets acts again. Clearing it
        // before fire() also means that a callback that throws is not run again by the next frame.
        const bool acting = acts;
        acts = false;
        if (acting && !eventFired) {
            fire();
            eventFired = true;
        }
    }

    const std::string& panelName() const { return name; }

    bool acts = false;
    bool changeFont = false;
    int updates = 0;
    ImGuiContext* contextSeen = nullptr;
    std::string fontSeen;
    std::string panelSeen;
    ImVec2 panelPosition;
    ImVec2 panelSize;
    ImVec2 rowSize;
    bool eventFiredSeen = false;
};

class AWidgetPass : public ::testing::Test {
protected:
    // Built anew for each test and destroyed after the test body's locals, so the window outlives
    // the widgets registered with it.
    AnimationWindow window{0, 0, 400, 300, "widget pass"};
};

TEST_F(AWidgetPass, EachVisibleWidgetIsUpdatedInAPanelOfItsOwn) {
    RecordingWidget widget({30, 40}, 120, 70);
    window.add(widget);
    window.next_frame();
    EXPECT_EQ(widget.updates, 1);
    EXPECT_EQ(widget.contextSeen, ImGui::GetCurrentContext());
    EXPECT_EQ(widget.panelSeen, widget.panelName());
    // Searching backwards from index 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(widget.panelName().rfind("widget_", 0), 0u);
    EXPECT_EQ(widget.panelPosition.x, 30.0f);
    EXPECT_EQ(widget.panelPosition.y, 40.0f);
    // The panel comes out 8 wider than the 120 asked for, while its height stays 70. The row
    // inside keeps the full 120 of width and has 20 less height, 70 - 20 = 50.
    EXPECT_EQ(widget.panelSize.x, 128.0f);
    EXPECT_EQ(widget.panelSize.y, 70.0f);
    EXPECT_EQ(widget.rowSize.x, 120.0f);
    EXPECT_EQ(widget.rowSize.y, 50.0f);
    window.next_frame();
    EXPECT_EQ(widget.updates, 2);
}

TEST_F(AWidgetPass, SelectsArialAt18BeforeEveryWidget) {
    RecordingWidget first({0, 0}, 50, 30);
    RecordingWidget second({0, 100}, 50, 30);
    // The first widget leaves a different font current, so the second sees Arial only if the font
    // is selected again between the two, not once per pass.
    first.changeFont = true;
    window.add(first);
    window.add(second);
    window.draw_text({200, 200}, "serif", Color::black, 20, Font::times);
    window.next_frame();
    EXPECT_EQ(first.fontSeen, arialAt18());
    EXPECT_EQ(second.fontSeen, arialAt18());
}

TEST_F(AWidgetPass, AnInvisibleWidgetGetsNoPanelAndNoUpdateButTheFontIsSelected) {
    RecordingWidget hidden({10, 10}, 50, 30);
    hidden.setVisible(false);
    // Armed while hidden: as update() is not reached, the request stays pending and is what makes
    // the callback run once the widget is shown below.
    hidden.acts = true;
    bool fired = false;
    hidden.setCallback([&] { fired = true; });
    window.add(hidden);
    window.draw_text({200, 200}, "serif", Color::black, 20, Font::times);
    window.next_frame();
    EXPECT_EQ(hidden.updates, 0);
    EXPECT_FALSE(fired);
    // ImGui keeps a window it has once created, so a null result shows that no panel was begun
    // under this name in this frame or before.
    EXPECT_EQ(ImGui::FindWindowByName(hidden.panelName().c_str()), nullptr);
    EXPECT_EQ(std::string(ImGui::GetFont()->GetDebugName()), arialAt18());

    hidden.setVisible(true);
    window.next_frame();
    EXPECT_EQ(hidden.updates, 1);
    EXPECT_TRUE(fired);
}

TEST_F(AWidgetPass, OnlyTheFirstRegisteredWidgetFiresInAFrame) {
    RecordingWidget first({0, 0}, 50, 30);
    RecordingWidget second({0, 100}, 50, 30);
    std::vector<std::string> fired;
    first.setCallback([&] { fired.push_back("first"); });
    second.setCallback([&] { fired.push_back("second"); });
    window.add(first);
    window.add(second);

    first.acts = second.acts = true;
    window.next_frame();
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    EXPECT_FALSE(first.eventFiredSeen);
    EXPECT_TRUE(second.eventFiredSeen);

    // Only the second widget is armed again. The frame before spent both requests, so the first
    // stays quiet now and the flag reaches the second still false.
    second.acts = true;
    window.next_frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"})) << "every pass has a fresh flag";
    EXPECT_FALSE(second.eventFiredSeen);
}

TEST_F(AWidgetPass, AWidgetWithoutACallbackStillUsesUpTheFramesEvent) {
    RecordingWidget silent({0, 0}, 50, 30);
    RecordingWidget later({0, 100}, 50, 30);
    bool laterFired = false;
    later.setCallback([&] { laterFired = true; });
    window.add(silent);
    window.add(later);
    // Both are armed, but the first has no callback: its fire() has nothing of the test's to run,
    // yet the flag is set after it and holds the later widget back.
    silent.acts = later.acts = true;
    window.next_frame();
    EXPECT_FALSE(laterFired);
    EXPECT_TRUE(later.eventFiredSeen);
}

TEST_F(AWidgetPass, ACallbackMayRegisterAnotherWidget) {
    RecordingWidget first({0, 0}, 50, 30);
    // The window is given references, so the widgets are held by pointer: their addresses stay the
    // same when this vector reallocates as it grows.
    std::vector<std::unique_ptr<RecordingWidget>> added;
    first.setCallback([&] {
        // Twenty registrations from inside one update make the window's collection of widgets grow
        // considerably while the pass is still going through it.
        for (int i = 0; i < 20; ++i) {
            added.push_back(std::make_unique<RecordingWidget>(Point{0, 50 + i}, 10, 10));
            window.add(*added.back());
        }
    });
    window.add(first);
    first.acts = true;
    window.next_frame();
    ASSERT_EQ(added.size(), 20u);
    EXPECT_EQ(added.back()->updates, 1) << "registered during the pass, updated in it";
    window.next_frame();
    EXPECT_EQ(added.back()->updates, 2);
}

TEST_F(AWidgetPass, AThrowingCallbackLeavesNextFrameAndTheWindowKeepsWorking) {
    RecordingWidget throwing({0, 0}, 50, 30);
    throwing.setCallback([] {
        // The throw leaves this colour pushed on ImGui's style stack, so the frames that follow
        // must also cope with an unbalanced stack.
        ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(1, 2, 3, 255));
        throw std::runtime_error("callback failed");
    });
    window.add(throwing);
    throwing.acts = true;
    EXPECT_THROW(window.next_frame(), std::runtime_error);
    window.draw_text({10, 100}, "still drawing", Color::black, 20, Font::arial);
    window.next_frame();
    window.next_frame();
    // The count goes up at the top of update(), so the frame that threw is included: 1 + 2 = 3.
    EXPECT_EQ(throwing.updates, 3);
}

}  // namespace
