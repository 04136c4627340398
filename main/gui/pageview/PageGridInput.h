#pragma once

#include "InputEvent.h"

#include <vector>

namespace gui {

// What the user does to the view of all pages: keys, clicks and the wheel,
// read from the window's events of a frame, each with the Shift it was done
// with. A key that `xdotool key` presses and releases within one frame
// counts as one held across frames does; so does each of several presses
// in one frame, and each repeat of a held arrow (it keeps moving).
class PageGridInput {
public:
    // undo: Ctrl+Z; redo: Ctrl+Shift+Z or Ctrl+Y (Cmd on macOS).
    enum class Key { left, right, up, down, pageUp, pageDown, home, end, space, escape, undo, redo };
    struct Event {
        enum class Kind { key, click, wheel };
        Kind kind = Kind::key;
        Key key = Key::space;
        bool shift = false;
        // click: where, in the window's layout units.
        int x = 0;
        int y = 0;
        // wheel: rows up (positive) or down.
        float wheel = 0;
    };

    // Whether events count: only while the view is open.
    void listen(bool on);
    // The view's events among those of a frame
    // (AnimationWindow::get_input_events), in order; none while not listening.
    std::vector<Event> eventsIn(const std::vector<Vantor::InputEvent>& events) const;

private:
    bool listening = false;
};

}  // namespace gui
