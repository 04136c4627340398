#pragma once

#include "KeyboardKey.h"
#include "Point.h"

namespace Vantor {

// The modifier keys held at an input event, whichever of the pair (left or
// right) it was. Caps Lock and Num Lock are not modifiers here: a chord
// means the same with either on.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    // The system's key: the Windows key, Command on macOS, Super elsewhere.
    bool system = false;

    bool operator==(const KeyModifiers&) const = default;
};

enum class MouseButton { left, right, middle, other };

// One key, mouse button or wheel event as the window received it, for
// programs that act on each press in the order of the presses
// (AnimationWindow::get_input_events), such as keyboard shortcuts:
//
//     for (const Vantor::InputEvent& event : window.get_input_events()) {
//         if (event.kind == Vantor::InputEvent::Kind::keyDown && !event.repeat && event.key == KeyboardKey::O &&
//             event.modifiers == Vantor::KeyModifiers{.ctrl = true}) {
//             chooseFile();
//         }
//     }
struct InputEvent {
    enum class Kind { keyDown, keyUp, buttonDown, buttonUp, wheel };
    Kind kind = Kind::keyDown;
    // The modifiers held at the event. A modifier's own key event shows the
    // state it leads to (Shift's press holds Shift, its release does not).
    KeyModifiers modifiers{};

    // keyDown and keyUp: the key, named by its meaning in the keyboard
    // layout (KeyboardKey.h). keyDown: whether it is one of the repeats
    // the system sends while a key is held down, rather than its press.
    KeyboardKey key = KeyboardKey::UNKNOWN;
    bool repeat = false;

    // buttonDown and buttonUp: the button, and where the pointer was, in the
    // window's layout units (as get_mouse_coordinates).
    MouseButton button = MouseButton::left;
    Point position{};

    // wheel: how far the wheel turned, in notches, positive away from the
    // user (up); touchpads and smooth wheels give fractions. The sign is
    // the wheel's own whatever way the system is set to scroll content
    // ("natural" scrolling is undone).
    float wheel = 0.0f;
};

}  // namespace Vantor
