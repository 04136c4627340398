#pragma once

#include "InputEvent.h"

#include <optional>
#include <vector>

namespace gui {

// The window's keyboard shortcuts: Ctrl+O chooses the input file, Ctrl+S
// the output file, Ctrl+R removes the pages, Ctrl+G shows or hides all pages
// (Cmd instead of Ctrl on macOS).
// They are read from the window's key events, with the modifiers each event
// carries: a chord that `xdotool key` sends with press and release back to
// back counts as much as one a person holds down. A key held until it
// repeats counts once. The toolkit's own keys (Tab, Enter, Space, the
// arrows) stay the toolkit's, and no shortcut types a character into a
// field, so the shortcuts work while a field is being typed into too.
class KeyboardShortcuts {
public:
    enum class Action { chooseInputFile, chooseOutputFile, remove, allPages };

    // The shortcuts pressed among the events of a frame
    // (AnimationWindow::get_input_events), each once, in the order of Action.
    std::vector<Action> pressedIn(const std::vector<Vantor::InputEvent>& events) const;

    // The action of an input event, if it is a shortcut's press.
    static std::optional<Action> actionOf(const Vantor::InputEvent& event);
};

}  // namespace gui
