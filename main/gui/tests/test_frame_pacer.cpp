// The window's frame pacing: a frame is due a period after the last began,
// or at once when another thread wakes the pacer or news it looks for is
// there. The periods are long, so that only a wake or the news can end a
// wait within them.
#include "gui/FramePacer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = gui::FramePacer::Clock;

TEST(FramePacer, WaitsOutThePeriodFromTheFramesBeginning) {
    gui::FramePacer pacer(60ms);
    pacer.frameBegins();
    const auto begun = Clock::now();
    pacer.waitForNextFrame();
    EXPECT_GE(Clock::now() - begun, 60ms);
}

TEST(FramePacer, AWakeFromAnotherThreadEndsTheWaitAtOnce) {
    gui::FramePacer pacer(60s);
    pacer.frameBegins();
    std::thread waker([&] {
        std::this_thread::sleep_for(50ms);
        pacer.wake();
    });
    const auto begun = Clock::now();
    pacer.waitForNextFrame();
    EXPECT_LT(Clock::now() - begun, 30s);
    waker.join();

    // A wake before the wait ends the next wait; it counts once.
    pacer.wake();
    pacer.frameBegins();
    pacer.waitForNextFrame();
    pacer.frameBegins();
    std::atomic<bool> waited{false};
    std::thread watcher([&] {
        std::this_thread::sleep_for(200ms);
        waited = true;
        pacer.wake();
    });
    pacer.waitForNextFrame();
    EXPECT_TRUE(waited) << "the wake before the first wait ended the second one too";
    watcher.join();
}

TEST(FramePacer, NewsNobodyWakesForEndsTheWaitOnceItIsThere) {
    gui::FramePacer pacer(60s);
    pacer.frameBegins();
    const auto begun = Clock::now();
    int looks = 0;
    pacer.waitForNextFrame(
        [&] {
            ++looks;
            return Clock::now() - begun > 100ms;
        },
        5ms);
    EXPECT_LT(Clock::now() - begun, 30s);
    EXPECT_GT(looks, 2);
}

}  // namespace
