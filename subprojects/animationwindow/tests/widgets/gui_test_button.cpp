// Buttons in real windows: naming, clicks and the one-callback-per-frame
// rule, visibility, and colors that stay with their own button.
#include "AnimationWindow.h"
#include "Button.h"
#include "ShellOutput.h"
#include "TextInput.h"
#include "widgets/TextInputLimit.h"
#include "widget_test_driver.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <stdexcept>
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
using Vantor::testing::rendererOfWindowTitled;
using Vantor::testing::WidgetDriver;

// Widgets with their panel name in view.
struct NamedButton : Button {
    using Button::Button;
    using Button::name;
};
struct NamedTextInput : TextInput {
    using TextInput::TextInput;
    using TextInput::name;
};

// Built before main, so before any other widget of this process.
const NamedButton firstWidgetOfTheProcess({0, 0}, 10, 10, "first");

constexpr int WINDOW_WIDTH = 400;
constexpr int WINDOW_HEIGHT = 300;
// A button at (50, 50), 100 x 30: its panel's padding of 4 puts the button
// itself at (54, 54) to (154, 84).
constexpr Point BUTTON_POSITION{50, 50};
// Half the button's size from its corner: 54 + 100 / 2 = 104 and 54 + 30 / 2 = 69.
constexpr Point BUTTON_CENTRE{104, 69};
constexpr SDL_Rect BUTTON_AREA{54, 54, 100, 30};
// Inside the 400 x 300 window, so the pointer stays over it, but clear of the widgets that these
// tests place.
constexpr Point AWAY_FROM_WIDGETS{390, 290};
// Enough frames for a click to be pressed and released in the GUI.
constexpr int FRAMES_AFTER_CLICK = 6;

// The raw pixels of an area, for comparing two drawings exactly where counting one color would not
// be enough.
std::vector<std::uint32_t> pixelsOf(SDL_Renderer* renderer, SDL_Rect area) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w * area.h));
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
    return pixels;
}

// A window with its driver, a button and a click counter. The button is not added here: each test
// adds it itself, since the order in which widgets are added decides which of them gets a frame's
// one callback. The driver refers to the window, so the window must be declared before it.
struct ButtonWindow {
    explicit ButtonWindow(const std::string& title)
        : window(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, title), driver(window, title) {
        window.keep_previous_frame(true);
        // The callback holds this object's address, so a ButtonWindow must stay where it was
        // built.
        button.setCallback([this] { ++clicks; });
    }

    AnimationWindow window;
    WidgetDriver driver;
    Button button{BUTTON_POSITION, 100, 30, "OK"};
    int clicks = 0;
};

TEST(Button, WidgetsOfBothKindsAreNamedFromOneCounter) {
    EXPECT_EQ(firstWidgetOfTheProcess.name, "widget_0");

    const NamedButton first({0, 0}, 10, 10, "a");
    const NamedButton second({0, 0}, 10, 10, "b");
    const NamedButton third({0, 0}, 10, 10, "c");
    const NamedTextInput fourth({0, 0}, 10, 10, "d");
    const NamedTextInput fifth({0, 0}, 10, 10, "e");
    const std::string prefix = "widget_";
    ASSERT_EQ(first.name.rfind(prefix, 0), 0u) << first.name;
    // Other tests may have built widgets by now, so the numbers are checked relative to the first
    // one here: after "widget_7" the others must be 8 to 11, the text inputs carrying on where the
    // buttons stop.
    const unsigned number = std::stoul(first.name.substr(prefix.size()));
    EXPECT_EQ(second.name, prefix + std::to_string(number + 1));
    EXPECT_EQ(third.name, prefix + std::to_string(number + 2));
    EXPECT_EQ(fourth.name, prefix + std::to_string(number + 3));
    EXPECT_EQ(fifth.name, prefix + std::to_string(number + 4));
}

TEST(Button, AClickFiresExactlyOnce) {
    ButtonWindow test("button click");
    test.window.add(test.button);

    test.driver.click(BUTTON_CENTRE);
    // More frames than one click needs, so that a second, unwanted call of the callback would be
    // counted as well.
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_EQ(test.clicks, 1);

    test.driver.click(AWAY_FROM_WIDGETS);
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_EQ(test.clicks, 1) << "a click beside the button";
}

// With real X input between two frames: the pointer is moved, a click made
// and the pointer moved on before the window pumps any of it. The window sits
// at the screen's origin, so window and screen points are the same.
TEST(Button, AClickLandsWhereThePointerWasAtThePress) {
    ButtonWindow test("button click and away");
    test.window.add(test.button);
    // Parks the pointer off the button first, so that only the X events sent below can bring it
    // there.
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    const auto at = [](Point point) { return std::to_string(point.x) + " " + std::to_string(point.y); };

    // The command has ended before the next frame runs, so the move, the click and the move away
    // all wait together. A button that looked only at the latest pointer position would miss this
    // click.
    Vantor::testing::shellOutput("xdotool mousemove " + at(BUTTON_CENTRE) + " click 1 mousemove " +
                                 at(AWAY_FROM_WIDGETS));
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_EQ(test.clicks, 1) << "a click on the button, the pointer gone at once";

    // The mirror case: the pointer still rests away from the button after the last command, so the
    // press happens there, and only then does it move onto the button.
    Vantor::testing::shellOutput("xdotool click 1 mousemove " + at(BUTTON_CENTRE));
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_EQ(test.clicks, 1) << "a click beside the button, the pointer on it at once";
}

TEST(Button, AClickInAFrameAnEarlierWidgetFiredInIsLost) {
    ButtonWindow test("button click lost");
    FiringEveryFrame earlier({50, 150});
    // Added before the button, so that in each frame its callback comes first and uses the frame
    // up.
    test.window.add(earlier.field);
    test.window.add(test.button);

    earlier.arm();
    test.driver.click(BUTTON_CENTRE);
    test.driver.frames(FRAMES_AFTER_CLICK);
    earlier.disarm();
    // Frames with nothing firing any more: a click that had been held back would be delivered in
    // these.
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_GE(earlier.fires, FRAMES_AFTER_CLICK);
    EXPECT_EQ(test.clicks, 0) << "the click must be dropped, not delivered later";

    // Taken after disarming, so that the check below proves the field kept quiet during the second
    // click.
    const int earlierFires = earlier.fires;
    test.driver.click(BUTTON_CENTRE);
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_EQ(earlier.fires, earlierFires);
    EXPECT_EQ(test.clicks, 1) << "with nothing in the way the same click fires";
}

TEST(Button, AClickedButtonWithoutCallbackStillUsesUpTheFrame) {
    ButtonWindow test("button without callback");
    // An empty callback: the click has nothing to call, yet must still count as the frame's event.
    test.button.setCallback({});
    FiringEveryFrame later({50, 150});
    test.window.add(test.button);
    // The field has to come after the button, or it would fire before the click is seen.
    test.window.add(later.field);

    later.arm();
    test.driver.click(BUTTON_CENTRE);
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_GT(later.fires, 0);
    // Every reported cut arms the field again with a full-length text; the
    // cut in the frame of the click was not reported.
    EXPECT_EQ(later.field.getText().size(), Vantor::internal::TEXT_INPUT_CHARACTER_LIMIT - 1u);
}

TEST(Button, ACallbackThatThrowsLeavesTheButtonWorking) {
    ButtonWindow test("button callback throws");
    SDL_Renderer* renderer = rendererOfWindowTitled("button callback throws");
    ASSERT_NE(renderer, nullptr);
    // Counts before it throws, so the failing call is included: 1 after the first click, 2 after
    // the second.
    test.button.setCallback([&test] {
        if (++test.clicks == 1) {
            throw std::runtime_error("callback failed");
        }
    });
    test.window.add(test.button);

    test.driver.movePointer(BUTTON_CENTRE);
    // Press and release are queued by hand so that the frames handling them run inside
    // EXPECT_THROW, where the callback's exception must come out of the frame call.
    Vantor::testing::pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    Vantor::testing::pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    EXPECT_THROW(test.driver.frames(FRAMES_AFTER_CLICK), std::runtime_error);
    EXPECT_EQ(test.clicks, 1);

    test.driver.click(BUTTON_CENTRE);
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_EQ(test.clicks, 2);
    // Off the button again, as the color checked below is the one it has when not hovered. The
    // area holds 100 x 30 = 3000 pixels, so 1000 leaves ample room for label and border.
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.driver.frames(1);
    EXPECT_GT(countPixels(renderer, BUTTON_AREA, Color(50, 50, 50, 255)), 1000) << "still in its own colors";
}

TEST(Button, AnInvisibleButtonIsNotDrawnAndCannotFireUntilShownAgain) {
    ButtonWindow test("button invisible");
    SDL_Renderer* renderer = rendererOfWindowTitled("button invisible");
    ASSERT_NE(renderer, nullptr);
    test.window.add(test.button);
    const Color idle(50, 50, 50, 255);
    const Color hovered(40, 40, 40, 255);
    // 3000 pixels. The checks for a shown button ask for more than half, as label and border take
    // some; the check for a hidden one asks for all of them to be white.
    const int buttonPixels = BUTTON_AREA.w * BUTTON_AREA.h;

    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.driver.frames(1);
    EXPECT_GT(countPixels(renderer, BUTTON_AREA, idle), buttonPixels / 2);

    test.button.setVisible(false);
    test.driver.click(BUTTON_CENTRE);
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_EQ(test.clicks, 0);
    EXPECT_EQ(countPixels(renderer, BUTTON_AREA, Color::white), buttonPixels);

    test.button.setVisible(true);
    test.driver.frames(1);
    // Under the pointer; the GUI sees a panel hovered from its second frame on.
    EXPECT_GT(countPixels(renderer, BUTTON_AREA, idle) + countPixels(renderer, BUTTON_AREA, hovered),
              buttonPixels / 2)
        << "back from the next frame on";
    // The total must be exactly 1 after this: the click made while the button was hidden may not
    // turn up late.
    test.driver.click(BUTTON_CENTRE);
    test.driver.frames(FRAMES_AFTER_CLICK);
    EXPECT_EQ(test.clicks, 1);
}

TEST(Button, ShowsItsLabelInItsOwnColorsWithABorder) {
    ButtonWindow test("button colors");
    SDL_Renderer* renderer = rendererOfWindowTitled("button colors");
    ASSERT_NE(renderer, nullptr);
    // ImGui hides everything from "##" on in a label it is given, so this text shows whether the
    // button gets round that.
    test.button.setLabel("MMMM ## MMMM");
    test.window.add(test.button);
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    test.driver.frames(2);

    const Color label(175, 175, 175, 255);
    const Color border(35, 35, 35, 255);
    // The whole label shows, "##" included: two blocks of text either side
    // of the centre.
    const SDL_Rect leftHalf{BUTTON_AREA.x, BUTTON_AREA.y, BUTTON_AREA.w / 2 - 10, BUTTON_AREA.h};
    // Each half stops 10 pixels short of the centre: the left covers columns 54 to 93, the right
    // 114 to 153. The gap keeps the middle of the label from counting for either side.
    const SDL_Rect rightHalf{BUTTON_AREA.x + BUTTON_AREA.w / 2 + 10, BUTTON_AREA.y, BUTTON_AREA.w / 2 - 10,
                             BUTTON_AREA.h};
    EXPECT_GT(countPixels(renderer, leftHalf, label), 10);
    EXPECT_GT(countPixels(renderer, rightHalf, label), 10);
    const SDL_Rect topEdge{BUTTON_AREA.x, BUTTON_AREA.y, BUTTON_AREA.w, 1};
    const SDL_Rect leftEdge{BUTTON_AREA.x, BUTTON_AREA.y, 1, BUTTON_AREA.h};
    // More than 90 of the 100 pixels along the top and more than 27 of the 30 down the left side,
    // so a few differing pixels at the ends do no harm.
    EXPECT_GT(countPixels(renderer, topEdge, border), BUTTON_AREA.w * 9 / 10);
    EXPECT_GT(countPixels(renderer, leftEdge, border), BUTTON_AREA.h * 9 / 10);
}

// A widget with the GUI's own look, to see whether anything leaks into it.
class DefaultLookButton : public Vantor::Widget {
public:
    using Widget::Widget;
    // Pushes no style of its own, so any color or border setting that an earlier widget left
    // behind changes its pixels.
    void update(ImGuiContext* /*context*/, bool& /*eventFired*/) override {
        ImGui::Button("MMMM##default look", ImVec2(100, 30));
    }
};

TEST(Button, TextLyingOverAButtonLeavesItsClicksToIt) {
    ButtonWindow test("button under text");
    test.window.add(test.button);
    // The text's panel (20 px per byte, at least 50 high) covers the button.
    const auto frameWithText = [&] {
        // The text has 20 bytes, so its panel is 400 wide and starts at (30, 40), reaching past
        // the button's right and lower edges at 154 and 84. It has to be drawn again for each
        // frame, which is why this test runs its frames through this lambda and not through the
        // driver's click.
        test.window.draw_text({BUTTON_POSITION.x - 20, BUTTON_POSITION.y - 10}, "text over the button");
        test.driver.frames(1);
    };
    SDL_WarpMouseInWindow(test.driver.sdl(), BUTTON_CENTRE.x, BUTTON_CENTRE.y);
    // Two frames before the press, so that the GUI already knows what lies under the pointer.
    frameWithText();
    frameWithText();
    Vantor::testing::pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    Vantor::testing::pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    for (int frame = 0; frame < FRAMES_AFTER_CLICK; ++frame) {
        frameWithText();
    }
    EXPECT_EQ(test.clicks, 1);
}

TEST(Button, ItsColorsDoNotLeakIntoLaterWidgetsOrText) {
    ButtonWindow test("button no leak");
    SDL_Renderer* renderer = rendererOfWindowTitled("button no leak");
    ASSERT_NE(renderer, nullptr);
    DefaultLookButton later({50, 120}, 100, 30);
    test.window.add(test.button);
    test.window.add(later);
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    // The later widget's panel is 100 + 2 * 4 = 108 wide; its height of 38 fits well within the 50
    // read.
    const SDL_Rect laterArea{50, 120, 108, 50};
    const SDL_Rect textArea{50, 200, 200, 40};

    const auto drawFrame = [&] {
        test.window.draw_text({50, 200}, "MMMM", Color::black, 20);
        test.driver.frames(1);
    };
    // The reference pictures are taken with the button hidden but still added, so that its drawing
    // is all that differs between the two rounds. Each round runs two frames before it is read.
    test.button.setVisible(false);
    drawFrame();
    drawFrame();
    const auto laterAlone = pixelsOf(renderer, laterArea);
    const auto textAlone = pixelsOf(renderer, textArea);

    test.button.setVisible(true);
    drawFrame();
    drawFrame();
    // Without this check the comparisons below would also pass if the button had never been drawn.
    EXPECT_GT(countPixels(renderer, BUTTON_AREA, Color(50, 50, 50, 255)), 1000) << "the button is drawn";
    EXPECT_EQ(pixelsOf(renderer, laterArea), laterAlone);
    EXPECT_EQ(pixelsOf(renderer, textArea), textAlone);
}

}  // namespace
