#pragma once

#include <atomic>
#include <mutex>
#include <vector>

union SDL_Event;

namespace gui {

// What the user does to the view of all pages: keys, clicks and the wheel,
// read from SDL's events as they arrive, each with the Shift it was done
// with. A key that `xdotool key` presses and releases within one frame
// counts as one held across frames does; so does each of several presses
// in one frame, and each repeat of a held arrow (it keeps moving).
class PageGridInput {
public:
    enum class Key { left, right, up, down, pageUp, pageDown, home, end, space, escape };
    struct Event {
        enum class Kind { key, click, wheel };
        Kind kind = Kind::key;
        Key key = Key::space;
        bool shift = false;
        // click: where, in the window's pixels.
        int x = 0;
        int y = 0;
        // wheel: rows up (positive) or down.
        float wheel = 0;
    };

    // Starts watching SDL's events; SDL must be initialised (the window is).
    PageGridInput();
    ~PageGridInput();
    PageGridInput(const PageGridInput&) = delete;
    PageGridInput& operator=(const PageGridInput&) = delete;

    // Whether events are kept: only while the view is open.
    void listen(bool on);
    // The events since the last call, in order.
    std::vector<Event> take();

private:
    static int watch(void* self, SDL_Event* event);

    std::atomic<bool> listening{false};
    std::mutex mutex;
    std::vector<Event> events;
};

}  // namespace gui
