/*
 * Sleeps on a condition variable until the next frame is due, another thread sets the flag, or a
 * polled check succeeds.
 */
#include "gui/FramePacer.h"

#include <algorithm>

namespace gui {

void FramePacer::wake() {
    {
        const std::lock_guard lock(mutex);
        news = true;
    }
    woken.notify_one();
}

void FramePacer::waitForNextFrame(const std::function<bool()>& arrived, Clock::duration lookEvery) {
    const Clock::time_point due = frameStart + period;
    std::unique_lock lock(mutex);
    for (;;) {
        const Clock::time_point until = arrived ? std::min(due, Clock::now() + lookEvery) : due;
        if (woken.wait_until(lock, until, [this] { return news; }) || Clock::now() >= due) {
            break;
        }
        // The callback runs unlocked, so wake() need not wait for it; a wake meanwhile stays in
        // `news`, which wait_until checks before sleeping.
        lock.unlock();
        const bool there = arrived();
        lock.lock();
        if (there) {
            break;
        }
    }
    news = false;
}

}  // namespace gui
