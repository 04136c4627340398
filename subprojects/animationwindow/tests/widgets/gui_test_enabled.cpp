// Disabled widgets with real input from the X server: greyed out, no clicks,
// no typed text, never a callback, and nothing of what the user did
// meanwhile delivered once they are enabled again.
#include "AnimationWindow.h"
#include "Button.h"
#include "ShellOutput.h"
#include "TextInput.h"
#include "widget_test_driver.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Button;
using Vantor::Color;
using Vantor::Point;
using Vantor::TextInput;
using Vantor::testing::countPixels;
using Vantor::testing::FiringEveryFrame;
using Vantor::testing::Keying;
using Vantor::testing::WidgetDriver;

// The window lies at the screen's origin: window and screen points are the same.
constexpr Point BUTTON{50, 50};  // control (54, 54) to (154, 84)
constexpr SDL_Rect BUTTON_CONTROL{54, 54, 100, 30};
constexpr Point ON_BUTTON{104, 69};
constexpr Point FIELD{50, 120};  // control (54, 124) to (254, 164)
constexpr Point IN_FIELD{150, 144};
constexpr Point AWAY_FROM_WIDGETS{380, 290};

std::string at(Point point) {
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

std::vector<std::uint32_t> pixelsOf(SDL_Renderer* renderer, SDL_Rect area) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w * area.h));
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
    return pixels;
}

struct EnabledWindow {
    explicit EnabledWindow(const std::string& title)
        : window(0, 0, 400, 300, title), driver(window, title),
          renderer(Vantor::testing::rendererOfWindowTitled(title)) {
        window.keep_previous_frame(true);
        button.setCallback([this] { ++clicks; });
        field.setCallback([this] { ++fieldChanges; });
        window.add(button);
        window.add(field);
        driver.movePointer(AWAY_FROM_WIDGETS);
    }

    // Runs frames until SDL's queue holds the input another program just
    // sent, then one frame, whose event pump hands all of it to the
    // window: the GUI gets it over the frames that follow.
    void pumpSentInput(Uint32 lastEventType) {
        ASSERT_TRUE(Vantor::testing::waitForQueuedEvent(lastEventType));
        driver.frames(1);
        ASSERT_TRUE(window.has_pending_input());
    }

    AnimationWindow window;
    WidgetDriver driver;
    SDL_Renderer* renderer;
    Button button{BUTTON, 100, 30, "OK"};
    TextInput field{FIELD, 200, 60, ""};
    int clicks = 0;
    int fieldChanges = 0;
};

TEST(DisabledWidget, IsGreyedOutAndLooksUnlikeItsEnabledSelf) {
    EnabledWindow test("greyed out");
    test.driver.framesUntilSettled();
    const Color idle = Button::DEFAULT_COLORS.background;
    const int buttonPixels = BUTTON_CONTROL.w * BUTTON_CONTROL.h;
    ASSERT_GT(countPixels(test.renderer, BUTTON_CONTROL, idle), buttonPixels / 2);
    const auto enabledLook = pixelsOf(test.renderer, BUTTON_CONTROL);

    test.button.setEnabled(false);
    EXPECT_FALSE(test.button.isEnabled());
    test.driver.frames(1);
    EXPECT_EQ(countPixels(test.renderer, BUTTON_CONTROL, idle), 0);
    EXPECT_NE(pixelsOf(test.renderer, BUTTON_CONTROL), enabledLook);
    // Lighter: blended with the white window behind it.
    const Color disabledBackground = Vantor::testing::pixelAt(test.renderer, BUTTON_CONTROL.x + 5, BUTTON_CONTROL.y + 5);
    EXPECT_GT(disabledBackground.redChannel, idle.redChannel + 40) << "a gray between the button's and white";
    EXPECT_LT(disabledBackground.redChannel, 255);

    test.button.setEnabled(true);
    test.driver.frames(1);
    EXPECT_EQ(pixelsOf(test.renderer, BUTTON_CONTROL), enabledLook) << "enabled again, it looks as before";
}

TEST(DisabledWidget, AClickOnItNeverFiresNotEvenOnceItIsEnabledAgain) {
    EnabledWindow test("disabled click");
    test.button.setEnabled(false);
    test.driver.frames(1);

    Vantor::testing::shellOutput("xdotool mousemove " + at(ON_BUTTON) + " click 1 mousemove " + at(AWAY_FROM_WIDGETS));
    test.driver.framesUntilSettled();
    test.button.setEnabled(true);
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.clicks, 0);

    Vantor::testing::shellOutput("xdotool mousemove " + at(ON_BUTTON) + " click 1 mousemove " + at(AWAY_FROM_WIDGETS));
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.clicks, 1) << "enabled, the same click fires";
}

// Clicks pumped while the button was disabled still wait for the GUI (it
// takes a press and a release one frame each) when the program enables
// the button: they are dropped, not handed to the enabled button.
TEST(DisabledWidget, ClicksStillQueuedWhenItIsEnabledAreDropped) {
    EnabledWindow test("queued clicks");
    test.button.setEnabled(false);
    test.driver.movePointer(ON_BUTTON);

    Vantor::testing::shellOutput("xdotool click --repeat 3 --delay 5 1");
    test.pumpSentInput(SDL_MOUSEBUTTONUP);
    test.button.setEnabled(true);
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.clicks, 0);

    Vantor::testing::shellOutput("xdotool click 1");
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.clicks, 1);
}

class DisabledField : public ::testing::TestWithParam<Keying> {};

INSTANTIATE_TEST_SUITE_P(Keys, DisabledField, ::testing::Values(Keying::held, Keying::instant),
                         [](const ::testing::TestParamInfo<Keying>& info) {
                             return std::string(Vantor::testing::keyingName(info.param));
                         });

TEST_P(DisabledField, TakesNoTypedTextNorClicksAndLosesTheFocus) {
    EnabledWindow test(std::string("disabled field ") + Vantor::testing::keyingName(GetParam()));
    test.driver.click(IN_FIELD);
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.driver.sendKeys({"a"}, GetParam());
    ASSERT_EQ(test.field.getText(), "a");
    ASSERT_EQ(test.window.get_focused_widget(), &test.field);

    test.field.setEnabled(false);
    test.driver.sendKeys({"b", "c", "BackSpace"}, GetParam());
    EXPECT_EQ(test.window.get_focused_widget(), nullptr);
    Vantor::testing::shellOutput("xdotool mousemove " + at(IN_FIELD) + " click 1 mousemove " + at(AWAY_FROM_WIDGETS));
    test.driver.framesUntilSettled();
    test.driver.sendKeys({"d"}, GetParam());
    EXPECT_EQ(test.window.get_focused_widget(), nullptr) << "a click does not focus it";

    test.field.setEnabled(true);
    test.driver.sendKeys({"e"}, GetParam());
    EXPECT_EQ(test.field.getText(), "a");
    EXPECT_EQ(test.fieldChanges, 1);

    test.driver.click(IN_FIELD);
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.driver.sendKeys({"f"}, GetParam());
    EXPECT_EQ(test.field.getText(), "af") << "enabled, it takes text again";
}

// Text typed while the field was disabled and still queued when it is
// enabled goes nowhere.
TEST(DisabledWidget, TextStillQueuedWhenAFieldIsEnabledIsDropped) {
    EnabledWindow test("queued text");
    test.driver.click(IN_FIELD);
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.field.setEnabled(false);
    test.driver.frames(1);

    Vantor::testing::shellOutput("xdotool key --delay 0 x y z");
    test.pumpSentInput(SDL_KEYUP);
    test.field.setEnabled(true);
    test.driver.framesUntilSettled();
    EXPECT_EQ(test.field.getText(), "");
    EXPECT_EQ(test.fieldChanges, 0);
}

TEST(DisabledWidget, NeverFiresEvenWhenItsUpdateSeesAChange) {
    EnabledWindow test("disabled never fires");
    FiringEveryFrame firing({50, 200});
    test.window.add(firing.field);
    firing.field.setEnabled(false);
    firing.arm();
    test.driver.frames(5);
    EXPECT_EQ(firing.fires, 0) << "the cut of the armed text is a change, never reported";

    firing.field.setEnabled(true);
    firing.arm();
    test.driver.frames(5);
    EXPECT_GE(firing.fires, 4) << "enabled, it fires in every frame";
}

}  // namespace
