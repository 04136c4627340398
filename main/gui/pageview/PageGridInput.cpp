/*
 * Turns a frame's window events into the few the page grid understands: key presses, left clicks
 * and wheel turns, in the order they came. Undo and redo chords are recognised first, then the
 * plain keys, and everything else is left out. The only state is whether it listens; while it does
 * not, the result is empty.
 */
#include "gui/pageview/PageGridInput.h"

#include <optional>

namespace gui {

namespace {

std::optional<PageGridInput::Key> keyOf(KeyboardKey key) {
    using Key = PageGridInput::Key;
    switch (key) {
    case KeyboardKey::LEFT:
        return Key::left;
    case KeyboardKey::RIGHT:
        return Key::right;
    case KeyboardKey::UP:
        return Key::up;
    case KeyboardKey::DOWN:
        return Key::down;
    case KeyboardKey::PAGE_UP:
        return Key::pageUp;
    case KeyboardKey::PAGE_DOWN:
        return Key::pageDown;
    case KeyboardKey::HOME:
        return Key::home;
    case KeyboardKey::END:
        return Key::end;
    case KeyboardKey::SPACE:
        return Key::space;
    case KeyboardKey::ESCAPE:
        return Key::escape;
    default:
        return std::nullopt;
    }
}

// Chords with these are the shortcuts', or the toolkit's (Ctrl+Tab).
bool withOtherModifiers(const Vantor::KeyModifiers& modifiers) {
    return modifiers.ctrl || modifiers.alt || modifiers.system;
}

// Undo and redo, with the platform's modifier of shortcuts.
std::optional<PageGridInput::Key> undoKeyOf(const Vantor::InputEvent& event) {
#if defined(__APPLE__)
    const bool command = event.modifiers.system && !event.modifiers.ctrl;
#else
    const bool command = event.modifiers.ctrl && !event.modifiers.system;
#endif
    // Alt rules a chord out even when the command modifier is held.
    if (!command || event.modifiers.alt) {
        return std::nullopt;
    }
    if (event.key == KeyboardKey::Z) {
        return event.modifiers.shift ? PageGridInput::Key::redo : PageGridInput::Key::undo;
    }
    // With Shift held, Y is no redo; it then fails in keyOf too and is ignored.
    if (event.key == KeyboardKey::Y && !event.modifiers.shift) {
        return PageGridInput::Key::redo;
    }
    return std::nullopt;
}

}  // namespace

void PageGridInput::listen(bool on) {
    listening = on;
}

std::vector<PageGridInput::Event> PageGridInput::eventsIn(const std::vector<Vantor::InputEvent>& events) const {
    std::vector<Event> seen;
    if (!listening) {
        return seen;
    }
    using Kind = Vantor::InputEvent::Kind;
    for (const Vantor::InputEvent& event : events) {
        Event taken;
        if (event.kind == Kind::keyDown) {
            // Must come before the check for other modifiers, which would turn down the very Ctrl
            // or Cmd that makes an undo.
            std::optional<Key> key = undoKeyOf(event);
            if (!key) {
                key = keyOf(event.key);
                // Shift is not among the refused modifiers, since Shift with an arrow extends the
                // marks; Ctrl+Left, for one, is skipped.
                if (!key || withOtherModifiers(event.modifiers)) {
                    continue;
                }
            }
            // The kind needs no setting here, as a new Event is a key by default.
            taken.key = *key;
            taken.shift = event.modifiers.shift;
        } else if (event.kind == Kind::buttonDown && event.button == Vantor::MouseButton::left) {
            taken.kind = Event::Kind::click;
            taken.shift = event.modifiers.shift;
            taken.x = event.position.x;
            taken.y = event.position.y;
        } else if (event.kind == Kind::wheel) {
            taken.kind = Event::Kind::wheel;
            taken.wheel = event.wheel;
        } else {
            continue;
        }
        seen.push_back(taken);
    }
    return seen;
}

}  // namespace gui
