#pragma once

// Paces the window's frames itself, instead of waiting for the display's
// refresh in every frame: a frame at least every `period` (the GUI needs its
// frames for the cursor and held keys), and one at once when news arrives
// from another thread (a page's picture is finished), so that what arrives
// shows without waiting out a refresh.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace gui {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration period = std::chrono::microseconds(16'667)) : period(period) {}

    // Ends the current wait, or the next one, at once. Any thread.
    void wake();
    // Called as a frame begins.
    void frameBegins() { frameStart = Clock::now(); }
    // Waits until `period` after the last frame began, unless woken first,
    // or unless `arrived` says news is there that nobody wakes the pacer
    // for; it is asked every `lookEvery` meanwhile (none: not at all).
    void waitForNextFrame(const std::function<bool()>& arrived = {},
                          Clock::duration lookEvery = std::chrono::milliseconds(1));

private:
    const Clock::duration period;
    Clock::time_point frameStart = Clock::now();
    std::mutex mutex;
    std::condition_variable woken;
    bool news = false;
};

}  // namespace gui
