// Keyboard focus with real keys from the X server, held as people type and
// sent at once as `xdotool key` does: moving through the widgets in their
// order of registration, pressing buttons, typing into fields, the ring
// around the focused widget, and the program's focus calls.
#include "AnimationWindow.h"
#include "Button.h"
#include "TextInput.h"
#include "gui/FocusRing.h"
#include "widget_test_driver.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Button;
using Vantor::Point;
using Vantor::TextInput;
using Vantor::Widget;
using Vantor::internal::FOCUS_RING_COLOR;
using Vantor::internal::FOCUS_RING_WIDTH;
using Vantor::testing::countPixels;
using Vantor::testing::Keying;
using Vantor::testing::WidgetDriver;

// Widgets at these panel positions; the panel's padding of 4 puts each
// control 4 pixels further right and down.
constexpr Point FIRST_BUTTON{20, 20};    // control (24, 24) to (124, 54)
constexpr Point FIELD{20, 70};           // control (24, 74) to (224, 114)
constexpr Point SECOND_BUTTON{20, 150};  // control (24, 154) to (124, 184)
constexpr Point SECOND_FIELD{20, 210};   // control (24, 214) to (224, 254)
constexpr Point AWAY_FROM_WIDGETS{380, 290};

SDL_Rect controlOf(Point panel, int width, int height) {
    return SDL_Rect{panel.x + 4, panel.y + 4, width, height};
}

// The band of the ring around a control, and how many pixels it has.
SDL_Rect ringAround(SDL_Rect control) {
    return SDL_Rect{control.x - FOCUS_RING_WIDTH, control.y - FOCUS_RING_WIDTH, control.w + 2 * FOCUS_RING_WIDTH,
                    control.h + 2 * FOCUS_RING_WIDTH};
}
int ringPixels(SDL_Rect control) {
    const SDL_Rect ring = ringAround(control);
    return ring.w * ring.h - control.w * control.h;
}

// Two buttons with a text field between them, registered in that order, and
// a second field that only some tests register.
struct FocusWindow {
    explicit FocusWindow(const std::string& title)
        : window(0, 0, 400, 300, title), driver(window, title),
          renderer(Vantor::testing::rendererOfWindowTitled(title)) {
        window.keep_previous_frame(true);
        firstButton.setCallback([this] { ++firstClicks; });
        secondButton.setCallback([this] { ++secondClicks; });
        // The X server gives the keyboard to the window under the pointer.
        driver.movePointer(AWAY_FROM_WIDGETS);
    }

    void addAll() {
        window.add(firstButton);
        window.add(field);
        window.add(secondButton);
    }

    int ringPixelsAround(SDL_Rect control) const {
        return countPixels(renderer, ringAround(control), FOCUS_RING_COLOR);
    }

    AnimationWindow window;
    WidgetDriver driver;
    SDL_Renderer* renderer;
    Button firstButton{FIRST_BUTTON, 100, 30, "first"};
    TextInput field{FIELD, 200, 60, ""};
    Button secondButton{SECOND_BUTTON, 100, 30, "second"};
    TextInput secondField{SECOND_FIELD, 200, 60, ""};
    int firstClicks = 0;
    int secondClicks = 0;
};

const SDL_Rect FIRST_BUTTON_CONTROL = controlOf(FIRST_BUTTON, 100, 30);
const SDL_Rect FIELD_CONTROL = controlOf(FIELD, 200, 40);
const SDL_Rect SECOND_BUTTON_CONTROL = controlOf(SECOND_BUTTON, 100, 30);

class KeyboardFocus : public ::testing::TestWithParam<Keying> {};

std::string keyingTestName(const ::testing::TestParamInfo<Keying>& info) {
    return Vantor::testing::keyingName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardFocus, ::testing::Values(Keying::held, Keying::instant), keyingTestName);

// One step of a walk through the widgets: the keys, then who has the
// focus and what the field holds.
struct Step {
    std::vector<std::string> keys;
    Widget* focused;
    std::string fieldText;
};

TEST_P(KeyboardFocus, TabAndCtrlTabMoveThroughTheWidgetsInTheirOrderAndTheFieldTakesText) {
    FocusWindow test(std::string("walk ") + Vantor::testing::keyingName(GetParam()));
    test.addAll();
    EXPECT_EQ(test.window.get_focused_widget(), nullptr);

    Widget* const first = &test.firstButton;
    Widget* const field = &test.field;
    Widget* const second = &test.secondButton;
    const std::vector<Step> walk{
        {{"Tab"}, first, ""},
        {{"Tab"}, field, ""},
        {{"1", "2"}, field, "12"},
        {{"Tab"}, field, "12    "},  // typed in a field
        {{"ctrl+Tab"}, second, "12    "},
        {{"shift+Tab"}, field, "12    "},
        {{"Return", "x"}, field, "12    \nx"},
        {{"ctrl+shift+Tab"}, first, "12    \nx"},
        {{"shift+Tab"}, second, "12    \nx"},  // wraps around
        {{"ctrl+Tab"}, first, "12    \nx"},
        {{"space"}, first, "12    \nx"},  // no text field takes the space
    };
    for (std::size_t index = 0; index < walk.size(); ++index) {
        test.driver.sendKeys(walk[index].keys, GetParam());
        EXPECT_EQ(test.window.get_focused_widget(), walk[index].focused) << "after step " << index;
        EXPECT_EQ(test.field.getText(), walk[index].fieldText) << "after step " << index;
    }
    EXPECT_EQ(test.firstClicks, 1) << "space pressed the first button";
    EXPECT_EQ(test.secondClicks, 0);
}

TEST_P(KeyboardFocus, EnterAndSpacePressAFocusedButtonOnceEach) {
    FocusWindow test(std::string("press ") + Vantor::testing::keyingName(GetParam()));
    test.addAll();

    test.driver.sendKeys({"Tab"}, GetParam());
    ASSERT_EQ(test.window.get_focused_widget(), &test.firstButton);
    test.driver.sendKeys({"Return"}, GetParam());
    EXPECT_EQ(test.firstClicks, 1);
    test.driver.sendKeys({"space"}, GetParam());
    EXPECT_EQ(test.firstClicks, 2);
    test.driver.sendKeys({"KP_Enter"}, GetParam());
    EXPECT_EQ(test.firstClicks, 3);
    test.driver.sendKeys({"ctrl+Return", "a"}, GetParam());
    EXPECT_EQ(test.firstClicks, 3) << "neither a chord nor a letter presses it";
    EXPECT_EQ(test.secondClicks, 0);
    EXPECT_EQ(test.field.getText(), "");
}

// Keys that arrive together, the moves among them: the text typed before a
// move stays in the field the focus left, the text after it goes to the
// next field, none is lost to the move.
//
// Sent at once, the keys come 3 ms apart: SDL's X11 backend takes a key's
// release that a press of the same key follows within 2 ms for the
// system's key repeat and drops it, so that with no gap at all Ctrl would
// stay held for SDL after the first Ctrl+Tab. No typing person comes near.
TEST_P(KeyboardFocus, TextTypedAroundMovesGoesToTheFieldFocusedAtThatMoment) {
    FocusWindow test(std::string("two fields ") + Vantor::testing::keyingName(GetParam()));
    test.window.add(test.field);
    test.window.add(test.secondField);

    const std::vector<std::string> keys{"ctrl+Tab", "5", "6", "ctrl+Tab", "7", "ctrl+shift+Tab", "8"};
    if (GetParam() == Keying::held) {
        test.driver.sendKeys(keys, Keying::held);
    } else {
        std::string arguments = "key --delay 3";
        for (const std::string& key : keys) {
            arguments += " " + key;
        }
        test.driver.framesDuring(arguments);
        test.driver.framesUntilSettled();
    }
    EXPECT_EQ(test.field.getText(), "568");
    EXPECT_EQ(test.secondField.getText(), "7");
    EXPECT_EQ(test.window.get_focused_widget(), &test.field);
}

TEST_P(KeyboardFocus, HiddenAndDisabledWidgetsAreSkippedAndLoseTheFocus) {
    FocusWindow test(std::string("skipped ") + Vantor::testing::keyingName(GetParam()));
    test.addAll();
    test.field.setEnabled(false);

    test.driver.sendKeys({"Tab", "Tab"}, GetParam());
    EXPECT_EQ(test.window.get_focused_widget(), &test.secondButton) << "the disabled field is skipped";

    test.field.setEnabled(true);
    test.secondButton.setVisible(false);
    test.driver.frames(1);
    EXPECT_EQ(test.window.get_focused_widget(), nullptr) << "a hidden widget keeps no focus";
    test.driver.sendKeys({"Tab", "Tab"}, GetParam());
    ASSERT_EQ(test.window.get_focused_widget(), &test.field);
    test.driver.sendKeys({"ctrl+Tab"}, GetParam());
    EXPECT_EQ(test.window.get_focused_widget(), &test.firstButton) << "the hidden button is skipped";

    test.driver.sendKeys({"shift+Tab", "z"}, GetParam());
    ASSERT_EQ(test.window.get_focused_widget(), &test.field);
    test.field.setEnabled(false);
    test.driver.frames(1);
    EXPECT_EQ(test.window.get_focused_widget(), nullptr) << "a disabled widget keeps no focus";
    test.driver.sendKeys({"y"}, GetParam());
    EXPECT_EQ(test.field.getText(), "z");
}

TEST(KeyboardFocusRing, ShowsAroundTheWidgetTheKeyboardFocusedButNotAroundAClickedButton) {
    FocusWindow test("ring");
    test.addAll();
    test.driver.frames(2);
    EXPECT_EQ(test.ringPixelsAround(FIRST_BUTTON_CONTROL), 0);

    test.driver.sendKeys({"Tab"}, Keying::instant);
    EXPECT_EQ(test.ringPixelsAround(FIRST_BUTTON_CONTROL), ringPixels(FIRST_BUTTON_CONTROL));
    EXPECT_EQ(test.ringPixelsAround(FIELD_CONTROL), 0);
    EXPECT_EQ(test.ringPixelsAround(SECOND_BUTTON_CONTROL), 0);

    test.driver.sendKeys({"Tab"}, Keying::instant);
    EXPECT_EQ(test.ringPixelsAround(FIELD_CONTROL), ringPixels(FIELD_CONTROL));
    EXPECT_EQ(test.ringPixelsAround(FIRST_BUTTON_CONTROL), 0);

    test.driver.click({74, 169});
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.secondClicks, 1);
    EXPECT_EQ(test.window.get_focused_widget(), &test.secondButton);
    EXPECT_EQ(test.ringPixelsAround(SECOND_BUTTON_CONTROL), 0) << "a click shows no ring";
    EXPECT_EQ(test.ringPixelsAround(FIELD_CONTROL), 0);

    test.driver.sendKeys({"space"}, Keying::instant);
    EXPECT_EQ(test.secondClicks, 2);
    EXPECT_EQ(test.ringPixelsAround(SECOND_BUTTON_CONTROL), ringPixels(SECOND_BUTTON_CONTROL))
        << "a key used on it does";

    test.driver.click(AWAY_FROM_WIDGETS);
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.window.get_focused_widget(), nullptr) << "a click on nothing takes the focus away";
    EXPECT_EQ(test.ringPixelsAround(SECOND_BUTTON_CONTROL), 0);
}

TEST(KeyboardFocusRing, AClickedFieldShowsItToo) {
    FocusWindow test("ring of a clicked field");
    test.addAll();
    test.driver.click({124, 94});
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.window.get_focused_widget(), &test.field);
    EXPECT_EQ(test.ringPixelsAround(FIELD_CONTROL), ringPixels(FIELD_CONTROL));
}

TEST(FocusCall, GivesTheFocusToARegisteredUsableWidgetOnlyAndTakesItAway) {
    FocusWindow test("focus call");
    test.addAll();
    test.field.setText("ab");
    TextInput unregistered({200, 20}, 100, 30, "");
    test.window.add(test.secondField);
    test.secondField.setEnabled(false);

    EXPECT_FALSE(test.window.focus(unregistered));
    EXPECT_FALSE(test.window.focus(test.secondField)) << "disabled";
    EXPECT_EQ(test.window.get_focused_widget(), nullptr);

    EXPECT_TRUE(test.window.focus(test.field));
    EXPECT_EQ(test.window.get_focused_widget(), &test.field);
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.ringPixelsAround(FIELD_CONTROL), ringPixels(FIELD_CONTROL));
    test.driver.sendKeys({"c"}, Keying::instant);
    EXPECT_EQ(test.field.getText(), "abc") << "typed at the end of the text";

    EXPECT_TRUE(test.window.focus(test.secondButton));
    test.driver.sendKeys({"d", "Return"}, Keying::instant);
    EXPECT_EQ(test.field.getText(), "abc") << "the field the focus left takes nothing more";
    EXPECT_EQ(test.secondClicks, 1);

    // Taken away: no ring, and neither Space nor Return presses the button
    // that had it; Tab starts again from the first widget.
    test.window.clear_focus();
    EXPECT_EQ(test.window.get_focused_widget(), nullptr);
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.ringPixelsAround(SECOND_BUTTON_CONTROL), 0);
    test.driver.sendKeys({"space", "Return"}, Keying::instant);
    EXPECT_EQ(test.secondClicks, 1);
    test.driver.sendKeys({"Tab"}, Keying::instant);
    EXPECT_EQ(test.window.get_focused_widget(), &test.firstButton);
}

}  // namespace
