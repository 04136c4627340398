#include "gui/KeyboardShortcuts.h"

namespace gui {

namespace {

// The modifier of shortcuts on this platform: with it alone, a key is a
// shortcut; with others too (Ctrl+Shift+O, Ctrl+Alt+S) it is something else.
#if defined(__APPLE__)
constexpr Vantor::KeyModifiers SHORTCUT_MODIFIERS{.system = true};
#else
constexpr Vantor::KeyModifiers SHORTCUT_MODIFIERS{.ctrl = true};
#endif

unsigned bitOf(KeyboardShortcuts::Action action) {
    return 1u << static_cast<unsigned>(action);
}

}  // namespace

std::optional<KeyboardShortcuts::Action> KeyboardShortcuts::actionOf(const Vantor::InputEvent& event) {
    if (event.kind != Vantor::InputEvent::Kind::keyDown || event.repeat || event.modifiers != SHORTCUT_MODIFIERS) {
        return std::nullopt;
    }
    // By the key's meaning in the keyboard layout, as users read it off
    // their keys.
    switch (event.key) {
    case KeyboardKey::O:
        return Action::chooseInputFile;
    case KeyboardKey::S:
        return Action::chooseOutputFile;
    case KeyboardKey::R:
        return Action::remove;
    case KeyboardKey::G:
        return Action::allPages;
    default:
        return std::nullopt;
    }
}

std::vector<KeyboardShortcuts::Action> KeyboardShortcuts::pressedIn(
    const std::vector<Vantor::InputEvent>& events) const {
    unsigned pressed = 0;
    for (const Vantor::InputEvent& event : events) {
        if (const std::optional<Action> action = actionOf(event)) {
            pressed |= bitOf(*action);
        }
    }
    std::vector<Action> actions;
    for (const Action action : {Action::chooseInputFile, Action::chooseOutputFile, Action::remove, Action::allPages}) {
        if ((pressed & bitOf(action)) != 0) {
            actions.push_back(action);
        }
    }
    return actions;
}

}  // namespace gui
