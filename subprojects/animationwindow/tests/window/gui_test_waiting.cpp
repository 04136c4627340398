// Waiting: sleeping without pumping events, and keeping the last frame on
// screen with live widgets until the window is closed.
#include "AnimationWindow.h"
#include "Widget.h"
#include "window/SleepDuration.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::testing::countPixels;
using Vantor::testing::pixelAt;
using Vantor::testing::sdlWindowTitled;
using std::chrono::microseconds;

// Runs a probe at every update and fires in the frame it is told to.
class ProbeWidget : public Vantor::Widget {
public:
    // The probe sits at (250, 250), 10 by 10, clear of the areas the redraw test reads, so its
    // panel cannot disturb the pixels counted there.
    explicit ProbeWidget(std::function<bool(int)> probe) : Widget({250, 250}, 10, 10), probe(std::move(probe)) {}

    void update(ImGuiContext*, bool& eventFired) override {
        ++updates;
        // The probe is called before the flag is looked at, so it runs at every update even if
        // another widget has already used up the frame's event. Its argument counts from 1.
        if (probe(updates) && !eventFired) {
            fire();
            eventFired = true;
        }
    }

    int updates = 0;

private:
    std::function<bool(int)> probe;
};

TEST(SleepDuration, IsTheWholeTimeAskedInMicrosecondsAndNothingForNegativeTimes) {
    EXPECT_EQ(Vantor::internal::sleepDuration(1.5), microseconds(1'500'000));
    EXPECT_EQ(Vantor::internal::sleepDuration(0.0000019), microseconds(1)) << "truncated";
    // 3000 s are 3,000,000,000 microseconds, above the signed 32-bit limit of 2,147,483,647; the
    // year below exceeds the unsigned limit too.
    EXPECT_EQ(Vantor::internal::sleepDuration(3000.0), microseconds(3'000'000'000LL))
        << "beyond a 32-bit count of microseconds";
    EXPECT_EQ(Vantor::internal::sleepDuration(86400.0 * 365), microseconds(31'536'000'000'000LL));
    EXPECT_EQ(Vantor::internal::sleepDuration(0.0), microseconds(0));
    EXPECT_EQ(Vantor::internal::sleepDuration(-2.5), microseconds(0));
    // NaN compares false with everything, so a test for negative values alone would let it through
    // to the conversion.
    EXPECT_EQ(Vantor::internal::sleepDuration(std::nan("")), microseconds(0));
    // Converting an infinite double straight to an integer is undefined in C++, so the result has
    // to be bounded first; the test asks only that it stays positive.
    EXPECT_GT(Vantor::internal::sleepDuration(std::numeric_limits<double>::infinity()), microseconds(0));
}

TEST(WaitFor, BlocksForTheTimeAskedAndPumpsNoEvents) {
    AnimationWindow window(0, 0, 100, 100, "waiting");
    // Queued before the wait, so that pumping events during it would show up as should_close().
    Vantor::testing::pushQuit();
    const auto start = std::chrono::steady_clock::now();
    window.wait_for(0.3);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    EXPECT_FALSE(window.should_close()) << "the quit event is still queued";
    window.next_frame();
    EXPECT_TRUE(window.should_close());

    const auto negativeStart = std::chrono::steady_clock::now();
    window.wait_for(-5.0);
    EXPECT_LT(std::chrono::steady_clock::now() - negativeStart, std::chrono::milliseconds(50));
}

TEST(WaitForClose, RedrawsTheCapturedFrameUnderLiveWidgetsUntilACallbackCloses) {
    AnimationWindow window(0, 0, 300, 300, "kept frame");
    SDL_Renderer* renderer = Vantor::testing::rendererOfWindowTitled("kept frame");
    const Color red(255, 0, 0, 255);
    const Color ink(0, 0, 200, 255);
    // No next_frame() follows the two drawings: they are still pending when the wait starts, which
    // has to capture them itself.
    window.draw_rectangle({10, 10}, 50, 50, red);
    window.draw_text({100, 100}, "MMM", ink, 40, Font::arial_bold);

    int redSeen = 0;
    int inkSeen = 0;
    ProbeWidget probe([&](int update) {
        if (update >= 2) {  // the first update comes before the first redraw
            redSeen += pixelAt(renderer, 20, 20) == red ? 1 : 0;
            inkSeen += countPixels(renderer, {100, 100, 130, 50}, ink) > 300 ? 1 : 0;
        }
        // Updates 2, 3 and 4 read the pixels, hence the three sightings expected below; the fourth
        // also fires the callback that closes the window, so no fifth update comes.
        return update == 4;
    });
    probe.setCallback([&] { window.close(); });
    window.add(probe);
    window.wait_for_close();

    EXPECT_EQ(probe.updates, 4);
    EXPECT_EQ(redSeen, 3);
    EXPECT_EQ(inkSeen, 3) << "text drawn before the wait belongs to the kept frame";
    EXPECT_EQ(sdlWindowTitled("kept frame"), nullptr) << "destroyed after the wait";
    // The wait has already destroyed the window, so this second call must do no harm.
    window.destroy();
}

TEST(WaitForClose, EndsAtAQuitEventAndTheDestructorReleasesNothingTwice) {
    auto window = std::make_unique<AnimationWindow>(0, 0, 200, 200, "quit while waiting");
    Vantor::testing::pushQuit();
    window->wait_for_close();
    EXPECT_TRUE(window->should_close());
    EXPECT_EQ(sdlWindowTitled("quit while waiting"), nullptr);
    // Held by pointer so that the destructor runs here, after the wait has released the window and
    // before the next one opens.
    window.reset();
    AnimationWindow next(0, 0, 100, 100, "after the wait");
    EXPECT_NE(sdlWindowTitled("after the wait"), nullptr);
}

// With nothing to capture (here: the window is already gone) the wait still
// lasts until the close, and ends in destroy.
TEST(WaitForClose, WithoutACaptureStillWaitsForTheClose) {
    AnimationWindow window(0, 0, 200, 200, "nothing to capture");
    window.destroy();
    // Has to be queued beforehand: the wait blocks this thread, and nothing else here would end
    // it.
    Vantor::testing::pushQuit();
    window.wait_for_close();
    EXPECT_TRUE(window.should_close());
}

}  // namespace
