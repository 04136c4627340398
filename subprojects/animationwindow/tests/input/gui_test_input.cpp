// Input polling: the key, button, pointer and wheel state that the event
// pump of every frame records.
#include "AnimationWindow.h"
#include "KeyboardKey.h"
#include "ShellOutput.h"
#include "input/KeyboardKeyConverter.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

namespace {

using Vantor::AnimationWindow;
using Vantor::Point;
using Vantor::testing::pushKey;
using Vantor::testing::pushMouseButton;
using Vantor::testing::pushWheel;

// GoogleTest builds a new fixture object for each test, so every test here starts with its own
// window, and no key or button recorded by an earlier window carries over.
class AnInputWindow : public ::testing::Test {
protected:
    // The title matters: tests that need the underlying SDL window look it up by the text "input".
    AnimationWindow window{0, 0, 300, 200, "input"};
};

// Pushed events only sit in SDL's queue; the window's key state changes when next_frame pumps
// them. That is why the same query gives false right after the push and true one frame later.
TEST_F(AnInputWindow, AKeyIsDownFromItsPressUntilItsRelease) {
    EXPECT_FALSE(window.is_key_down(KeyboardKey::A));
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    EXPECT_FALSE(window.is_key_down(KeyboardKey::A)) << "seen only after the frame's event pump";
    window.next_frame();
    EXPECT_TRUE(window.is_key_down(KeyboardKey::A));
    window.next_frame();
    EXPECT_TRUE(window.is_key_down(KeyboardKey::A)) << "held across frames";
    // The last argument marks this key-down as an auto-repeat, which must leave the held state as
    // it is.
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, true);
    window.next_frame();
    EXPECT_TRUE(window.is_key_down(KeyboardKey::A)) << "a repeat counts as a press";
    pushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    window.next_frame();
    EXPECT_FALSE(window.is_key_down(KeyboardKey::A));
    // B never had an event, so this catches a state that is kept for the keyboard as a whole and
    // not per key.
    EXPECT_FALSE(window.is_key_down(KeyboardKey::B));
}

// Both events are handled in order by one pump, and is_key_down tells the state after the last of
// them. A caller that polls only is_key_down therefore misses such a tap; was_key_pressed is the
// query that still reports it.
TEST_F(AnInputWindow, APressAndReleaseInOneFrameLeaveTheKeyUp) {
    pushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
    pushKey(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE);
    window.next_frame();
    EXPECT_FALSE(window.is_key_down(KeyboardKey::SPACE));
}

// Pressed and released are edges that hold for a single frame, while is_key_down is a level that
// lasts between them. The test steps through press, hold, repeat, release and idle, one frame
// each, and checks which of the three answers changes.
TEST_F(AnInputWindow, AHeldKeyIsPressedInItsFirstFrameAndReleasedInItsLast) {
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    window.next_frame();
    EXPECT_TRUE(window.was_key_pressed(KeyboardKey::A));
    EXPECT_FALSE(window.was_key_released(KeyboardKey::A));
    window.next_frame();
    EXPECT_FALSE(window.was_key_pressed(KeyboardKey::A)) << "held, not pressed again";
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, true);
    window.next_frame();
    EXPECT_FALSE(window.was_key_pressed(KeyboardKey::A)) << "a repeat is no new press";
    EXPECT_TRUE(window.is_key_down(KeyboardKey::A));
    pushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    window.next_frame();
    EXPECT_TRUE(window.was_key_released(KeyboardKey::A));
    EXPECT_FALSE(window.was_key_pressed(KeyboardKey::A));
    EXPECT_FALSE(window.is_key_down(KeyboardKey::A));
    // A frame without events has to clear the release edge, otherwise one release would be acted
    // on twice.
    window.next_frame();
    EXPECT_FALSE(window.was_key_released(KeyboardKey::A));
}

// xdotool sends a key's press and release back to back, as auto-typing tools
// and remote desktops do: both arrive between the same two frames.
TEST_F(AnInputWindow, ATapBetweenTwoFramesIsSeenInExactlyTheNextFrame) {
    // The pointer has to be over this window because xdotool sends its clicks and keys through the
    // display, not to a window named by the test.
    SDL_Window* sdlWindow = Vantor::testing::sdlWindowTitled("input");
    ASSERT_NE(sdlWindow, nullptr);
    // The keyboard focus follows the pointer.
    SDL_WarpMouseInWindow(sdlWindow, 150, 100);
    // These frames handle what the warp caused before the real input is sent, so that it does not
    // mix with the frame under test.
    window.next_frame();
    window.next_frame();

    // One command does all three in sequence: button 1 is the left one, button 3 the right one,
    // and the space key comes last.
    Vantor::testing::shellOutput("xdotool click 1 click 3 key space");
    // Since the key's release is sent last, its arrival in the queue means the clicks are queued
    // too. The wait must come before next_frame: pumping earlier could split the presses and
    // releases over two frames and fail the checks below.
    ASSERT_TRUE(Vantor::testing::waitForQueuedEvent(SDL_KEYUP)) << "the last of it";
    window.next_frame();
    EXPECT_TRUE(window.was_key_pressed(KeyboardKey::SPACE));
    EXPECT_TRUE(window.was_key_released(KeyboardKey::SPACE));
    EXPECT_FALSE(window.is_key_down(KeyboardKey::SPACE));
    EXPECT_FALSE(window.was_key_pressed(KeyboardKey::A));
    EXPECT_TRUE(window.was_left_mouse_button_pressed());
    EXPECT_TRUE(window.was_left_mouse_button_released());
    EXPECT_FALSE(window.is_left_mouse_button_down());
    EXPECT_TRUE(window.was_right_mouse_button_pressed());
    EXPECT_TRUE(window.was_right_mouse_button_released());
    EXPECT_FALSE(window.is_right_mouse_button_down());

    window.next_frame();
    EXPECT_FALSE(window.was_key_pressed(KeyboardKey::SPACE));
    EXPECT_FALSE(window.was_key_released(KeyboardKey::SPACE));
    EXPECT_FALSE(window.was_left_mouse_button_pressed());
    EXPECT_FALSE(window.was_left_mouse_button_released());
    EXPECT_FALSE(window.was_right_mouse_button_pressed());
    EXPECT_FALSE(window.was_right_mouse_button_released());
}

// Shift is recorded as a key of its own and does not change which key the letter gives. The left
// and right Shift keys also have separate entries.
TEST_F(AnInputWindow, ShiftAndALetterAreTwoKeys) {
    pushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    window.next_frame();
    EXPECT_TRUE(window.is_key_down(KeyboardKey::LEFT_SHIFT));
    EXPECT_TRUE(window.is_key_down(KeyboardKey::A));
    EXPECT_FALSE(window.is_key_down(KeyboardKey::RIGHT_SHIFT));
}

TEST_F(AnInputWindow, UnmappedKeysShareTheUnknownKey) {
    // Only the keycode is filled in, as the conversion looks at nothing else.
    SDL_Keysym first{};
    first.sym = SDLK_HELP;
    SDL_Keysym second{};
    second.sym = SDLK_EXECUTE;
    // These two assert the premise of the test. If either key gets a name of its own later, the
    // test stops here instead of failing further down for a less obvious reason.
    ASSERT_EQ(Vantor::internal::convertSDLKeyToKeyboardKey(first), KeyboardKey::UNKNOWN);
    ASSERT_EQ(Vantor::internal::convertSDLKeyToKeyboardKey(second), KeyboardKey::UNKNOWN);
    pushKey(SDL_KEYDOWN, SDLK_HELP, SDL_SCANCODE_HELP);
    window.next_frame();
    EXPECT_TRUE(window.is_key_down(KeyboardKey::UNKNOWN));
    // This key was never pressed. Its release still clears the state, because both keycodes
    // convert to UNKNOWN and so use the same entry.
    pushKey(SDL_KEYUP, SDLK_EXECUTE, SDL_SCANCODE_EXECUTE);
    window.next_frame();
    EXPECT_FALSE(window.is_key_down(KeyboardKey::UNKNOWN)) << "the first is still held, but shares the entry";
}

// Each frame combines changes of different buttons, so that an edge or level stored for the wrong
// button shows up.
TEST_F(AnInputWindow, LeftAndRightButtonsAreTrackedTheMiddleOneOnlyReachesTheGui) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    window.next_frame();
    EXPECT_TRUE(window.is_left_mouse_button_down());
    EXPECT_TRUE(window.was_left_mouse_button_pressed());
    EXPECT_FALSE(window.is_right_mouse_button_down());
    // The right press and the left release fall in the same frame, and each must set only its own
    // button's edge.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    window.next_frame();
    EXPECT_FALSE(window.is_left_mouse_button_down());
    EXPECT_FALSE(window.was_left_mouse_button_pressed());
    EXPECT_TRUE(window.was_left_mouse_button_released());
    EXPECT_TRUE(window.is_right_mouse_button_down());
    EXPECT_TRUE(window.was_right_mouse_button_pressed());
    pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    // The middle press shares a frame with the right release; only the latter may show in the
    // window's own button queries.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
    window.next_frame();
    EXPECT_FALSE(window.is_left_mouse_button_down());
    EXPECT_FALSE(window.is_right_mouse_button_down());
    EXPECT_FALSE(window.was_left_mouse_button_pressed());
    EXPECT_FALSE(window.was_left_mouse_button_released());
    EXPECT_FALSE(window.was_right_mouse_button_pressed());
    EXPECT_TRUE(window.was_right_mouse_button_released());
    EXPECT_TRUE(ImGui::GetIO().MouseDown[ImGuiMouseButton_Middle]) << "the GUI got the middle button";
}

// With 1.0 and then -2.0 in one frame the result is -2.0, where a sum would give -1.0. The value
// 0.375 is exact in binary, so comparing floats with EXPECT_EQ is sound, and a conversion to int
// on the way would turn it into 0.
TEST_F(AnInputWindow, TheWheelHoldsTheLastEventOfTheLatestFrameFractionsIncluded) {
    EXPECT_EQ(window.get_delta_mouse_wheel(), 0.0f);
    pushWheel(1.0f);
    pushWheel(-2.0f);
    window.next_frame();
    EXPECT_EQ(window.get_delta_mouse_wheel(), -2.0f) << "the last one wins, no sum";
    pushWheel(0.375f);
    window.next_frame();
    EXPECT_EQ(window.get_delta_mouse_wheel(), 0.375f);
    window.next_frame();
    EXPECT_EQ(window.get_delta_mouse_wheel(), 0.0f) << "a frame without wheel events";
}

// SDL_WarpMouseInWindow takes coordinates relative to the window, so the same 70 and 40 must come
// back wherever the window stands on the screen.
TEST_F(AnInputWindow, ThePointerPositionIsRelativeToTheWindow) {
    SDL_Window* sdlWindow = Vantor::testing::sdlWindowTitled("input");
    ASSERT_NE(sdlWindow, nullptr);
    SDL_WarpMouseInWindow(sdlWindow, 70, 40);
    window.next_frame();
    const Point pointer = window.get_mouse_coordinates();
    EXPECT_EQ(pointer.x, 70);
    EXPECT_EQ(pointer.y, 40);
}

TEST_F(AnInputWindow, ThePointerIsInTheWindowUntilItLeaves) {
    SDL_Window* sdlWindow = Vantor::testing::sdlWindowTitled("input");
    ASSERT_NE(sdlWindow, nullptr);
    int left = 0;
    int top = 0;
    // xdotool moves the pointer in screen coordinates, so the window's position has to be added to
    // reach the point 70, 40 inside it.
    SDL_GetWindowPosition(sdlWindow, &left, &top);
    // Runs frames until the window reports the wanted state, at most 120 of them, since the
    // pointer's move arrives some time after the command. The state is compared once more at the
    // end, so running out of frames returns false and fails the caller's check.
    const auto frameUntil = [&](bool inside) {
        for (int frame = 0; frame < 120 && window.is_mouse_in_window() != inside; ++frame) {
            window.next_frame();
        }
        return window.is_mouse_in_window() == inside;
    };
    Vantor::testing::shellOutput("xdotool mousemove " + std::to_string(left + 70) + " " + std::to_string(top + 40));
    EXPECT_TRUE(frameUntil(true));
    EXPECT_EQ(window.get_mouse_coordinates().x, 70);

    // Off the window, to the screen's far corner.
    Vantor::testing::shellOutput("xdotool mousemove 1270 1010");
    EXPECT_TRUE(frameUntil(false));
    // After the pointer has left, the coordinates must still lie within the 300 by 200 window,
    // that is 0 to 299 and 0 to 199, and not follow the pointer to the corner.
    const Point lastSeen = window.get_mouse_coordinates();
    EXPECT_TRUE(lastSeen.x >= 0 && lastSeen.x < 300 && lastSeen.y >= 0 && lastSeen.y < 200)
        << "a point of the window: " << lastSeen.x << ", " << lastSeen.y;
}

// The queries answer from recorded state, so they must not need a live SDL window. No release was
// pushed, hence both stay down. The fixture's destructor still runs on the window afterwards, so
// destruction has to cope with an earlier destroy call.
TEST_F(AnInputWindow, TheStateOutlivesCloseAndDestroy) {
    pushKey(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    window.next_frame();
    window.close();
    window.destroy();
    EXPECT_TRUE(window.is_key_down(KeyboardKey::Z));
    EXPECT_TRUE(window.is_left_mouse_button_down());
}

}  // namespace
