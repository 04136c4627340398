// The events of a frame (get_input_events): keys, buttons and the wheel in
// the order they came, each with the modifiers held at it, pushed as SDL
// events and sent by the X server (xdotool), keys held across frames and
// sent back to back; the GUI gets the same events, and tells while a text
// field has the keyboard.
#include "../widgets/widget_test_driver.h"
#include "AnimationWindow.h"
#include "InputEvent.h"
#include "ShellOutput.h"
#include "TextInput.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::InputEvent;
using Vantor::KeyModifiers;
using Vantor::MouseButton;
using Vantor::Point;
using Vantor::testing::pushKey;
using Vantor::testing::pushMouseButton;
using Vantor::testing::pushWheel;
using Vantor::testing::shellOutput;
using Kind = InputEvent::Kind;

// An event as a line, so that a list of them compares and prints readably:
// "keyDown 99 shift", "buttonDown left 40,50 ctrl", "wheel -2".
std::string describe(const InputEvent& event) {
    static const char* const KINDS[] = {"keyDown", "keyUp", "buttonDown", "buttonUp", "wheel"};
    static const char* const BUTTONS[] = {"left", "right", "middle", "other"};
    std::string line = KINDS[static_cast<int>(event.kind)];
    switch (event.kind) {
    case Kind::keyDown:
    case Kind::keyUp:
        line += " " + std::to_string(static_cast<int>(event.key)) + (event.repeat ? " repeat" : "");
        break;
    case Kind::buttonDown:
    case Kind::buttonUp:
        line += std::string(" ") + BUTTONS[static_cast<int>(event.button)] + " " + std::to_string(event.position.x) +
                "," + std::to_string(event.position.y);
        break;
    case Kind::wheel:
        line += " " + std::to_string(event.wheel);
        break;
    }
    const KeyModifiers& held = event.modifiers;
    line += std::string(held.shift ? " shift" : "") + (held.ctrl ? " ctrl" : "") + (held.alt ? " alt" : "") +
            (held.system ? " system" : "");
    return line;
}

std::vector<std::string> describe(const std::vector<InputEvent>& events) {
    std::vector<std::string> lines;
    for (const InputEvent& event : events) {
        lines.push_back(describe(event));
    }
    return lines;
}

std::string key(Kind kind, KeyboardKey key, KeyModifiers held = {}, bool repeat = false) {
    return describe(InputEvent{.kind = kind, .modifiers = held, .key = key, .repeat = repeat});
}

std::string button(Kind kind, MouseButton which, Point at, KeyModifiers held = {}) {
    return describe(InputEvent{.kind = kind, .modifiers = held, .button = which, .position = at});
}

std::string wheel(float notches, KeyModifiers held = {}) {
    return describe(InputEvent{.kind = Kind::wheel, .modifiers = held, .wheel = notches});
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Runs frames, collecting their events, until `done` holds for those
// collected so far, or 10 seconds have passed.
std::vector<std::string> eventsUntil(AnimationWindow& window,
                                     const std::function<bool(const std::vector<std::string>&)>& done) {
    std::vector<std::string> collected;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done(collected) && std::chrono::steady_clock::now() < deadline) {
        window.next_frame();
        for (const InputEvent& event : window.get_input_events()) {
            collected.push_back(describe(event));
        }
    }
    return collected;
}

std::vector<std::string> eventsUntilOneIs(AnimationWindow& window, const std::string& last) {
    return eventsUntil(window, [&](const std::vector<std::string>& lines) { return contains(lines, last); });
}

constexpr KeyModifiers SHIFT{.shift = true};
constexpr KeyModifiers CTRL{.ctrl = true};

TEST(InputEvents, PushedEventsComeInTheirOrderWithTheModifiersHeldAtEach) {
    AnimationWindow window(0, 0, 300, 200, "pushed events");
    window.next_frame();
    EXPECT_TRUE(window.get_input_events().empty());

    pushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false, KMOD_LSHIFT);
    pushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT, false, KMOD_LSHIFT);
    pushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT, true, KMOD_LSHIFT);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 50);
    pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 41, 50);
    pushKey(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT, false, KMOD_LSHIFT);
    pushKey(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false, KMOD_NONE);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 7, 8);
    pushWheel(1.5f);
    pushKey(SDL_KEYDOWN, SDLK_o, SDL_SCANCODE_O, false, static_cast<SDL_Keymod>(KMOD_RCTRL | KMOD_NUM));
    pushKey(SDL_KEYDOWN, SDLK_o, SDL_SCANCODE_O, false, static_cast<SDL_Keymod>(KMOD_RCTRL | KMOD_NUM));
    pushWheel(2.0f, true);
    window.next_frame();
    EXPECT_EQ(describe(window.get_input_events()),
              (std::vector<std::string>{
                  key(Kind::keyDown, KeyboardKey::LEFT_SHIFT, SHIFT),
                  key(Kind::keyDown, KeyboardKey::RIGHT, SHIFT),
                  key(Kind::keyDown, KeyboardKey::RIGHT, SHIFT, true),
                  button(Kind::buttonDown, MouseButton::left, {40, 50}, SHIFT),
                  button(Kind::buttonUp, MouseButton::left, {41, 50}, SHIFT),
                  key(Kind::keyUp, KeyboardKey::RIGHT, SHIFT),
                  key(Kind::keyUp, KeyboardKey::LEFT_SHIFT),
                  button(Kind::buttonDown, MouseButton::right, {7, 8}),
                  wheel(1.5f),
                  key(Kind::keyDown, KeyboardKey::O, CTRL),
                  key(Kind::keyDown, KeyboardKey::O, CTRL),
                  wheel(-2.0f, CTRL),
              }));
    window.next_frame();
    EXPECT_TRUE(window.get_input_events().empty()) << "each event is told in one frame";
    EXPECT_TRUE(window.is_key_down(KeyboardKey::O)) << "the polled state goes on as ever";
}

// The X server's own input, on a window of display scale 2: positions come
// in layout units, half the pixels. Keys go as `xdotool key` sends them
// (press and release between the same two frames) and held across frames.
TEST(InputEvents, KeysClicksAndTheWheelFromTheXServerComeWithTheirModifiers) {
    AnimationWindow window(0, 0, 300, 200, "x server events", 2.0f);
    // The keyboard follows the pointer: into the window, at pixel (101, 61).
    shellOutput("xdotool mousemove 101 61");
    eventsUntil(window, [&](const std::vector<std::string>&) { return window.is_mouse_in_window(); });
    ASSERT_TRUE(window.is_mouse_in_window());

    // xdotool releases the keys of a chord in the order it pressed them.
    shellOutput("xdotool key --delay 0 ctrl+o");
    std::vector<std::string> events = eventsUntilOneIs(window, key(Kind::keyUp, KeyboardKey::O));
    EXPECT_EQ(events, (std::vector<std::string>{key(Kind::keyDown, KeyboardKey::LEFT_CTRL, CTRL),
                                               key(Kind::keyDown, KeyboardKey::O, CTRL),
                                               key(Kind::keyUp, KeyboardKey::LEFT_CTRL),
                                               key(Kind::keyUp, KeyboardKey::O)}));

    shellOutput("xdotool keydown ctrl keydown g");
    events = eventsUntilOneIs(window, key(Kind::keyDown, KeyboardKey::G, CTRL));
    ASSERT_TRUE(contains(events, key(Kind::keyDown, KeyboardKey::G, CTRL))) << ::testing::PrintToString(events);
    EXPECT_TRUE(window.is_key_down(KeyboardKey::G));
    shellOutput("xdotool keyup g keyup ctrl");
    events = eventsUntilOneIs(window, key(Kind::keyUp, KeyboardKey::LEFT_CTRL));
    EXPECT_TRUE(contains(events, key(Kind::keyUp, KeyboardKey::G, CTRL))) << ::testing::PrintToString(events);
    EXPECT_FALSE(contains(events, key(Kind::keyDown, KeyboardKey::G, CTRL))) << "pressed once";

    // Shift held over frames while the button is clicked.
    shellOutput("xdotool keydown shift");
    eventsUntilOneIs(window, key(Kind::keyDown, KeyboardKey::LEFT_SHIFT, SHIFT));
    shellOutput("xdotool click 1");
    events = eventsUntilOneIs(window, button(Kind::buttonUp, MouseButton::left, {50, 30}, SHIFT));
    EXPECT_TRUE(contains(events, button(Kind::buttonDown, MouseButton::left, {50, 30}, SHIFT)))
        << ::testing::PrintToString(events);
    shellOutput("xdotool keyup shift click 3");
    events = eventsUntilOneIs(window, button(Kind::buttonUp, MouseButton::right, {50, 30}));
    EXPECT_EQ(events, (std::vector<std::string>{key(Kind::keyUp, KeyboardKey::LEFT_SHIFT),
                                               button(Kind::buttonDown, MouseButton::right, {50, 30}),
                                               button(Kind::buttonUp, MouseButton::right, {50, 30})}));

    // The X server's wheel is buttons 4 (up) and 5 (down).
    shellOutput("xdotool click 4");
    EXPECT_TRUE(contains(eventsUntilOneIs(window, wheel(1.0f)), wheel(1.0f)));
    shellOutput("xdotool click 5");
    EXPECT_TRUE(contains(eventsUntilOneIs(window, wheel(-1.0f)), wheel(-1.0f)));
}

// The keys typed into a text field are the window's events as well, and
// the field takes them as ever; while it is being edited the window says a
// text field has the keyboard, and no more once a click on nothing ends it.
TEST(InputEvents, TheGuiStillTakesTheKeysAndTellsWhileATextFieldHasTheKeyboard) {
    const std::string title = "events and a field";
    AnimationWindow window(0, 0, 300, 200, title);
    Vantor::TextInput field({20, 20}, 200, 40, "");
    window.add(field);
    Vantor::testing::WidgetDriver driver(window, title);
    driver.frames(2);
    EXPECT_FALSE(window.text_field_has_keyboard());

    driver.click({60, 35});
    eventsUntil(window, [&](const std::vector<std::string>&) { return window.text_field_has_keyboard(); });
    ASSERT_TRUE(window.text_field_has_keyboard());

    shellOutput("xdotool type --delay 30 42");
    const std::vector<std::string> events =
        eventsUntil(window, [&](const std::vector<std::string>&) { return field.getText() == "42"; });
    EXPECT_EQ(field.getText(), "42");
    EXPECT_TRUE(contains(events, key(Kind::keyDown, KeyboardKey::KEY_4))) << ::testing::PrintToString(events);
    EXPECT_TRUE(contains(events, key(Kind::keyDown, KeyboardKey::KEY_2))) << ::testing::PrintToString(events);
    EXPECT_TRUE(window.text_field_has_keyboard());

    driver.click({150, 150});
    eventsUntil(window, [&](const std::vector<std::string>&) { return !window.text_field_has_keyboard(); });
    EXPECT_FALSE(window.text_field_has_keyboard());
    EXPECT_EQ(window.get_focused_widget(), nullptr);
}

}  // namespace
