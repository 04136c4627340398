// Hints shown while the pointer rests on a widget, and the colors a program
// gives its buttons and fields.
#include "AnimationWindow.h"
#include "Button.h"
#include "TextInput.h"
#include "widget_test_driver.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Button;
using Vantor::Color;
using Vantor::Point;
using Vantor::TextInput;
using Vantor::WidgetColors;
using Vantor::testing::countPixels;
using Vantor::testing::WidgetDriver;
using Clock = std::chrono::steady_clock;

// The control starts 4 units right of and below the position, so these corners must move together
// with BUTTON_CONTROL.
constexpr Point BUTTON{50, 50};  // control (54, 54) to (154, 84)
constexpr SDL_Rect BUTTON_CONTROL{54, 54, 100, 30};
// Near the button's lower right corner: the hint, below and right of the
// pointer, lies beside the button.
constexpr Point ON_BUTTON{140, 80};
// Starts 4 pixels right of the button's edge at 154 and ends at y 142, above the field at 154. No
// pixel of either control falls in it, which matters because their default dark gray would count
// as hint.
constexpr SDL_Rect BESIDE_THE_POINTER{158, 82, 150, 60};
constexpr Point FIELD{50, 150};  // control (54, 154) to (254, 194)
constexpr SDL_Rect FIELD_CONTROL{54, 154, 200, 40};
constexpr Point AWAY_FROM_WIDGETS{380, 290};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pixels of the rectangle darker than a mid gray: the hint's dark box.
int darkPixels(SDL_Renderer* renderer, SDL_Rect area) {
    // One 32-bit value for each pixel, so a row is area.w * 4 bytes long.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w * area.h));
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
    int dark = 0;
    for (std::uint32_t pixel : pixels) {
        // Only the red channel is tested, which is enough for grays: 0xFF323232 gives 0x32 = 50
        // and counts, white gives 255 and does not. A saturated green or blue would count as dark
        // too.
        dark += ((pixel >> 16) & 0xFFu) < 80 ? 1 : 0;
    }
    return dark;
}

// Members are built in the order of their declaration. The window must stay first, because the
// driver and the renderer are looked up by its title.
struct HintWindow {
    explicit HintWindow(const std::string& title)
        : window(0, 0, 400, 300, title), driver(window, title),
          renderer(Vantor::testing::rendererOfWindowTitled(title)) {
        // Without this the pixels could not be read back after next_frame().
        window.keep_previous_frame(true);
        button.setTooltip("Open a file (Ctrl+O)");
        window.add(button);
        window.add(field);
        // The tests share the real pointer, which may still rest where the previous one left it.
        driver.movePointer(AWAY_FROM_WIDGETS);
    }

    // The area holds 150 * 60 = 9000 pixels, so the box need not fill it.
    bool hintShown() const { return darkPixels(renderer, BESIDE_THE_POINTER) > 500; }

    // A program's loop until one of its waits ran for all of `maxSeconds`
    // without anything happening (at most 200 turns).
    void loopUntilAtRest(double maxSeconds) {
        for (int turn = 0; turn < 200; ++turn) {
            driver.frames(1);
            const Clock::time_point start = Clock::now();
            // A wait that ends early without input is not rest: something became due, and the next
            // turn's frame has to draw it. With 2.0 seconds only a wait of at least 1.8 counts.
            if (!window.wait_for_input(maxSeconds) && secondsSince(start) >= maxSeconds * 0.9) {
                return;
            }
        }
    }

    AnimationWindow window;
    WidgetDriver driver;
    SDL_Renderer* renderer;
    Button button{BUTTON, 100, 30, "Input file"};
    TextInput field{FIELD, 200, 60, ""};
};

TEST(Tooltip, ShowsOnceThePointerHasRestedOnTheWidgetUntilItLeaves) {
    HintWindow test("hint");
    EXPECT_EQ(test.button.getTooltip(), "Open a file (Ctrl+O)");
    test.driver.frames(2);
    EXPECT_FALSE(test.hintShown());

    // Taken before the move, since movePointer() already runs a frame in which the rest can begin.
    const Clock::time_point arrived = Clock::now();
    test.driver.movePointer(ON_BUTTON);
    test.driver.frames(2);
    // The time is read after the frames were drawn, so it is an upper limit for the age of the
    // picture being checked.
    if (secondsSince(arrived) < 0.4) {  // a busy machine may take longer
        EXPECT_FALSE(test.hintShown()) << "not at once";
    }

    // A loop that waits draws the hint when it is due, without input.
    test.loopUntilAtRest(2.0);
    EXPECT_GE(secondsSince(arrived), 0.45);
    EXPECT_TRUE(test.hintShown());
    EXPECT_GT(countPixels(test.renderer, BESIDE_THE_POINTER, Color::white), 20) << "its text";

    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.driver.frames(2);
    EXPECT_FALSE(test.hintShown());
}

TEST(Tooltip, ShowsOnADisabledWidgetButNotAfterAPressUntilThePointerComesAgain) {
    HintWindow test("hint disabled");
    test.button.setEnabled(false);
    test.driver.movePointer(ON_BUTTON);
    test.loopUntilAtRest(2.0);
    EXPECT_TRUE(test.hintShown()) << "a disabled widget says why";

    // Both events go to the spot where the pointer already rests, and the first frame of the loop
    // below pumps them.
    Vantor::testing::pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    Vantor::testing::pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    test.loopUntilAtRest(1.0);
    EXPECT_FALSE(test.hintShown());

    // Each move runs a frame of its own, so the pointer is seen outside the button before it
    // returns.
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.driver.movePointer(ON_BUTTON);
    test.loopUntilAtRest(2.0);
    EXPECT_TRUE(test.hintShown());
}

TEST(Tooltip, AWidgetWithoutOneShowsNone) {
    HintWindow test("no hint");
    test.button.setTooltip("");
    test.driver.movePointer(ON_BUTTON);
    const Clock::time_point arrived = Clock::now();
    // Frames run without waiting, so a hint that became due within this second would be drawn.
    while (secondsSince(arrived) < 1.0) {
        test.driver.frames(1);
    }
    EXPECT_FALSE(test.hintShown());
}

TEST(WidgetColors, StartAsTheToolkitsOwn) {
    const Button button({0, 0}, 10, 10, "b");
    const TextInput field({0, 0}, 10, 10, "f");
    const WidgetColors& buttonColors = button.getColors();
    EXPECT_EQ(buttonColors.background, Color(50, 50, 50, 255));
    EXPECT_EQ(buttonColors.hovered, Color(40, 40, 40, 255));
    EXPECT_EQ(buttonColors.active, Color(35, 35, 35, 255));
    EXPECT_EQ(buttonColors.text, Color(175, 175, 175, 255));
    EXPECT_EQ(buttonColors.border, Color(35, 35, 35, 255));
    const WidgetColors& fieldColors = field.getColors();
    // Unlike the button, which darkens from 50 to 40 to 35, the field keeps one background in its
    // three states.
    EXPECT_EQ(fieldColors.background, Color(50, 50, 50, 255));
    EXPECT_EQ(fieldColors.hovered, Color(50, 50, 50, 255));
    EXPECT_EQ(fieldColors.active, Color(50, 50, 50, 255));
    EXPECT_EQ(fieldColors.text, Color(175, 175, 175, 255));
    EXPECT_EQ(fieldColors.border.alphaChannel, 0) << "no border";
}

TEST(WidgetColors, AButtonAndAFieldShowTheColorsGivenInEachState) {
    HintWindow test("colors");
    const Color green(0, 128, 0, 255);
    const Color lightGreen(0, 200, 0, 255);
    const Color yellow(255, 255, 0, 255);
    const Color red(255, 0, 0, 255);
    // Designated initializers must follow the order in which WidgetColors declares its fields.
    test.button.setColors({.background = green, .hovered = lightGreen, .active = Color::black, .text = yellow,
                           .border = red});
    const Color paper(255, 255, 250, 255);
    const Color ink(0, 0, 90, 255);
    const Color frame(120, 120, 120, 255);
    test.field.setText("MMMM");
    test.field.setColors({.background = paper, .hovered = paper, .active = Color(240, 250, 255, 255), .text = ink,
                          .border = frame});
    test.driver.frames(2);

    // 100 * 30 = 3000 pixels, of which more than 1500 must be background. The label and the border
    // take some of the rest.
    const int buttonPixels = BUTTON_CONTROL.w * BUTTON_CONTROL.h;
    EXPECT_GT(countPixels(test.renderer, BUTTON_CONTROL, green), buttonPixels / 2);
    EXPECT_GT(countPixels(test.renderer, BUTTON_CONTROL, yellow), 20) << "the label";
    // Only the top row of pixels is read, and more than 90 of its 100 must be red.
    EXPECT_GT(countPixels(test.renderer, {BUTTON_CONTROL.x, BUTTON_CONTROL.y, BUTTON_CONTROL.w, 1}, red),
              BUTTON_CONTROL.w * 9 / 10)
        << "the border";
    // Inside the button and without a press, so the hovered color is due and not the active one.
    test.driver.movePointer({100, 60});
    test.driver.frames(2);
    EXPECT_GT(countPixels(test.renderer, BUTTON_CONTROL, lightGreen), buttonPixels / 2) << "under the pointer";

    const int fieldPixels = FIELD_CONTROL.w * FIELD_CONTROL.h;
    EXPECT_GT(countPixels(test.renderer, FIELD_CONTROL, paper), fieldPixels / 2);
    EXPECT_GT(countPixels(test.renderer, FIELD_CONTROL, ink), 20) << "the text";
    EXPECT_GT(countPixels(test.renderer, {FIELD_CONTROL.x, FIELD_CONTROL.y, FIELD_CONTROL.w, 1}, frame),
              FIELD_CONTROL.w * 9 / 10)
        << "the border";
    // click() returns after the frame that pumped the events. The field acts on them in the next
    // one, hence the further frames.
    test.driver.click({150, 174});
    test.driver.frames(2);
    // The pointer is now over the field as well, but its hovered color is paper, so this color can
    // only come from the active state.
    EXPECT_GT(countPixels(test.renderer, FIELD_CONTROL, Color(240, 250, 255, 255)), fieldPixels / 2)
        << "being edited";
}

}  // namespace
