#pragma once

#include <atomic>
#include <vector>

union SDL_Event;

namespace gui {

// The window's keyboard shortcuts: Ctrl+O chooses the input file, Ctrl+S
// the output file, Ctrl+R removes the pages, Ctrl+G shows or hides all pages
// (Cmd instead of Ctrl on macOS).
// They are read from SDL's key events as they arrive, with the modifiers
// each event carries: a chord that `xdotool key` sends with press and
// release back to back counts as much as one a person holds down. A key
// held until it repeats counts once. The toolkit's own keys (Tab, Enter,
// Space, the arrows) stay the toolkit's, and no shortcut types a character
// into a field.
class KeyboardShortcuts {
public:
    enum class Action { chooseInputFile, chooseOutputFile, remove, allPages };

    // Starts watching SDL's events; SDL must be initialised (the window is).
    KeyboardShortcuts();
    ~KeyboardShortcuts();
    KeyboardShortcuts(const KeyboardShortcuts&) = delete;
    KeyboardShortcuts& operator=(const KeyboardShortcuts&) = delete;

    // The shortcuts pressed since the last call, each once, in the order of
    // Action; for the window's thread, between frames.
    std::vector<Action> take();

    // The action of a key event, if it is a shortcut; for the watch and its
    // tests.
    static bool actionOf(const SDL_Event& event, Action& action);

private:
    static int watch(void* self, SDL_Event* event);

    // One bit for each Action. SDL calls the watch on the thread that adds
    // an event to its queue: the window's, for key events.
    std::atomic<unsigned> pending{0};
};

}  // namespace gui
