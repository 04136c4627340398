// Waiting for input between frames, in a real window: blocking at rest,
// ending at a wake-up from another thread, at real input from the X server,
// at the blink of a text field's cursor; and the frames a loop draws after
// input show everything the input did before the wait blocks again.
#include "AnimationWindow.h"
#include "Button.h"
#include "ShellOutput.h"
#include "TextInput.h"
#include "../widgets/widget_test_driver.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Button;
using Vantor::Color;
using Vantor::Point;
using Vantor::TextInput;
using Vantor::testing::countPixels;
using Vantor::testing::WidgetDriver;
using Clock = std::chrono::steady_clock;
using std::chrono::duration;

// The window lies at the screen's origin: window and screen points are the same.
constexpr Point BUTTON{50, 50};  // control (54, 54) to (154, 84)
constexpr Point ON_BUTTON{104, 69};
constexpr Point FIELD{50, 120};  // control (54, 124) to (254, 164)
constexpr SDL_Rect FIELD_CONTROL{54, 124, 200, 40};
constexpr Point IN_FIELD{150, 144};
constexpr Point AWAY_FROM_WIDGETS{380, 290};

std::string at(Point point) {
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

double secondsSince(Clock::time_point start) {
    return duration<double>(Clock::now() - start).count();
}

std::vector<std::uint32_t> pixelsOf(SDL_Renderer* renderer, SDL_Rect area) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w * area.h));
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
    return pixels;
}

struct WaitingWindow {
    explicit WaitingWindow(const std::string& title)
        : window(0, 0, 400, 300, title), driver(window, title),
          renderer(Vantor::testing::rendererOfWindowTitled(title)) {
        window.keep_previous_frame(true);
        button.setCallback([this] { button.setLabel("clicked " + std::to_string(++clicks)); });
        window.add(button);
        window.add(field);
        driver.movePointer(AWAY_FROM_WIDGETS);
    }

    // One turn of a program's loop: a frame, then the wait.
    bool frameAndWait(double maxSeconds) {
        driver.frames(1);
        return window.wait_for_input(maxSeconds);
    }

    // Runs the loop until a wait ran for all of `maxSeconds` with nothing
    // happening (at most 200 turns); the number of frames it took.
    int loopUntilAtRest(double maxSeconds = 0.3) {
        for (int turn = 1; turn <= 200; ++turn) {
            driver.frames(1);
            const Clock::time_point start = Clock::now();
            if (!window.wait_for_input(maxSeconds) && secondsSince(start) >= maxSeconds * 0.9) {
                return turn;
            }
        }
        return -1;
    }

    AnimationWindow window;
    WidgetDriver driver;
    SDL_Renderer* renderer;
    Button button{BUTTON, 100, 30, "press"};
    TextInput field{FIELD, 200, 60, ""};
    int clicks = 0;
};

TEST(WaitForInput, AtRestBlocksForTheTimeAskedAndTheLoopDrawsAlmostNothing) {
    WaitingWindow test("at rest");
    ASSERT_GT(test.loopUntilAtRest(), 0);
    EXPECT_FALSE(test.window.has_pending_input());

    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(test.window.wait_for_input(0.3)) << "the time ran out";
    EXPECT_GE(secondsSince(start), 0.29);

    int frames = 0;
    const Clock::time_point loopStart = Clock::now();
    while (secondsSince(loopStart) < 1.0) {
        test.frameAndWait(0.25);
        ++frames;
    }
    EXPECT_LE(frames, 6) << "a loop without waiting draws about 60";
}

TEST(WaitForInput, DoesNotWaitForNegativeTimesOrInAClosedWindow) {
    WaitingWindow test("no wait");
    ASSERT_GT(test.loopUntilAtRest(), 0);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(test.window.wait_for_input(-1.0));
    EXPECT_FALSE(test.window.wait_for_input(std::nan("")));
    test.window.close();
    EXPECT_TRUE(test.window.wait_for_input(std::numeric_limits<double>::infinity()));
    EXPECT_LT(secondsSince(start), 0.25);
}

TEST(WaitForInput, AWakeUpFromAnotherThreadEndsItPromptly) {
    WaitingWindow test("wake up");
    ASSERT_GT(test.loopUntilAtRest(), 0);

    const Clock::time_point start = Clock::now();
    std::thread waker([&test] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        test.window.wake_up();
    });
    EXPECT_TRUE(test.window.wait_for_input(30.0));
    const double waited = secondsSince(start);
    waker.join();
    EXPECT_GE(waited, 0.19);
    EXPECT_LT(waited, 10.0);

    // The wake-up event is no input: one frame, and the window is at rest again.
    EXPECT_EQ(test.loopUntilAtRest(), 1);

    // A wake-up made while the window draws ends the next wait at once.
    test.window.wake_up();
    EXPECT_TRUE(test.window.has_pending_input());
    test.driver.frames(1);
    EXPECT_TRUE(test.window.wait_for_input(30.0));
    EXPECT_EQ(test.loopUntilAtRest(), 1);
}

// Real input that arrives while the loop waits, sent by xdotool a moment
// after the wait began.
struct InputCase {
    const char* name;
    std::string xdotool;
};

class InputDuringTheWait : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputDuringTheWait, EndsIt) {
    WaitingWindow test(GetParam().name);
    ASSERT_GT(test.loopUntilAtRest(), 0);

    const Clock::time_point start = Clock::now();
    auto sending = std::async(std::launch::async, [arguments = GetParam().xdotool] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return Vantor::testing::shellOutput("xdotool " + arguments);
    });
    EXPECT_TRUE(test.window.wait_for_input(30.0));
    const double waited = secondsSince(start);
    sending.wait();
    EXPECT_GE(waited, 0.19);
    EXPECT_LT(waited, 10.0);
    EXPECT_GT(test.loopUntilAtRest(), 1) << "the GUI gets the input over the next frames";
}

INSTANTIATE_TEST_SUITE_P(WaitForInput, InputDuringTheWait,
                         ::testing::Values(InputCase{"KeyPress", "key a"}, InputCase{"Click", "click 1"},
                                           InputCase{"PointerMove", "mousemove 300 250"}),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// What the user sees once the loop waits: everything the input did. After
// each input (or call of the program), the loop runs until its wait blocks;
// further frames must show nothing new. The field's colors change with
// hovering and editing, the button's label with its callback.
struct AnsweredCase {
    const char* name;
    std::function<void(WaitingWindow&)> act;
};

AnsweredCase byXdotool(const char* name, const std::string& arguments) {
    return {name, [arguments](WaitingWindow&) { Vantor::testing::shellOutput("xdotool " + arguments); }};
}

class AnsweredBeforeTheWait : public ::testing::TestWithParam<AnsweredCase> {};

TEST_P(AnsweredBeforeTheWait, FramesAfterTheWaitBlocksShowNothingNew) {
    WaitingWindow test(GetParam().name);
    // A cursor that blinks would change the frames on its own.
    ImGui::GetIO().ConfigInputTextCursorBlink = false;
    test.field.setText("text");
    test.field.setColors({.background = Color(200, 200, 255, 255),
                          .hovered = Color(200, 255, 200, 255),
                          .active = Color(255, 220, 180, 255),
                          .text = Color::black,
                          .border = Color(90, 90, 90, 255)});
    ASSERT_GT(test.loopUntilAtRest(), 0);

    GetParam().act(test);
    // Longer than a tooltip takes to come.
    ASSERT_GT(test.loopUntilAtRest(0.8), 0);
    const SDL_Rect everything{0, 0, 400, 300};
    const auto atRest = pixelsOf(test.renderer, everything);
    test.driver.frames(4);
    EXPECT_EQ(pixelsOf(test.renderer, everything), atRest);
}

INSTANTIATE_TEST_SUITE_P(
    WaitForInput, AnsweredBeforeTheWait,
    ::testing::Values(
        byXdotool("HoverOnAButton", "mousemove " + at(ON_BUTTON)),
        byXdotool("HoverOnAField", "mousemove " + at(IN_FIELD)),
        byXdotool("ClickOnAButton", "mousemove " + at(ON_BUTTON) + " click 1"),
        byXdotool("ClickAndAway", "mousemove " + at(ON_BUTTON) + " click 1 mousemove " + at(AWAY_FROM_WIDGETS)),
        byXdotool("ClickIntoAField", "mousemove " + at(IN_FIELD) + " click 1"),
        byXdotool("TypeIntoAField", "mousemove " + at(IN_FIELD) + " click 1 type --delay 0 abc"),
        byXdotool("ClickIntoAFieldAndOut",
                  "mousemove " + at(IN_FIELD) + " click 1 mousemove " + at(AWAY_FROM_WIDGETS) + " click 1"),
        byXdotool("TabToTheButton", "mousemove " + at(AWAY_FROM_WIDGETS) + " key Tab"),
        byXdotool("TabToTheField", "mousemove " + at(AWAY_FROM_WIDGETS) + " key Tab Tab"),
        byXdotool("EnterOnTheButton", "mousemove " + at(AWAY_FROM_WIDGETS) + " key Tab Return"),
        byXdotool("CtrlTabOutOfTheField", "mousemove " + at(IN_FIELD) + " click 1 key ctrl+Tab"),
        AnsweredCase{"RestingOnAButtonWithATooltip",
                     [](WaitingWindow& test) {
                         test.button.setTooltip("a hint");
                         Vantor::testing::shellOutput("xdotool mousemove " + at(ON_BUTTON));
                     }},
        AnsweredCase{"FocusCallOnTheField", [](WaitingWindow& test) { test.window.focus(test.field); }},
        AnsweredCase{"FocusCallOnTheButton", [](WaitingWindow& test) { test.window.focus(test.button); }}),
    [](const ::testing::TestParamInfo<AnsweredCase>& info) { return std::string(info.param.name); });

// With a text field being edited, the wait ends when the cursor appears or
// disappears, not before; the loop then draws the frames that show it (the
// frame under way when the wait began, then the one that shows the change)
// and waits for the next blink.
TEST(WaitForInput, EndsAtEachBlinkOfTheCursorOfTheFieldBeingEdited) {
    WaitingWindow test("blink");
    test.driver.click(IN_FIELD);
    test.driver.movePointer(AWAY_FROM_WIDGETS);
    ASSERT_EQ(test.window.get_focused_widget(), &test.field);
    const Color cursor = TextInput::DEFAULT_COLORS.text;

    // The loop as a program runs it, with a long wait; for each wait, how
    // long it took and whether the frame before it showed the cursor.
    struct Wait {
        double seconds;
        bool cursorShown;
        bool endedByInput;
    };
    std::vector<Wait> waits;
    int blockingWaits = 0;
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < 6.0 && blockingWaits < 5) {
        test.driver.frames(1);
        const bool cursorShown = countPixels(test.renderer, FIELD_CONTROL, cursor) > 0;
        const Clock::time_point waitStart = Clock::now();
        const bool endedByInput = test.window.wait_for_input(30.0);
        waits.push_back({secondsSince(waitStart), cursorShown, endedByInput});
        blockingWaits += waits.back().seconds > 0.1 ? 1 : 0;
    }
    ASSERT_EQ(blockingWaits, 5) << "every blink ends a wait";

    // The waits that blocked, from the second on (the first began while the
    // click was still answered): shown 0.8 s, hidden 0.4 s, less the frames.
    std::vector<bool> shownWhileWaiting;
    for (const Wait& wait : waits) {
        if (wait.seconds > 0.1) {
            EXPECT_FALSE(wait.endedByInput);
            if (!shownWhileWaiting.empty()) {
                EXPECT_GT(wait.seconds, 0.2);
                EXPECT_LT(wait.seconds, 2.0);
            }
            shownWhileWaiting.push_back(wait.cursorShown);
        }
    }
    for (std::size_t blink = 1; blink < shownWhileWaiting.size(); ++blink) {
        EXPECT_NE(shownWhileWaiting[blink], shownWhileWaiting[blink - 1]) << "the frames before wait " << blink
                                                                         << " show the blink";
    }
    EXPECT_LE(waits.size(), 4u * 5u) << "a few frames per blink";
}

}  // namespace
