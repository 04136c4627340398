// The window's one shape of background work: outcomes come once and only
// from the run that is wanted; dropped runs wake nobody and are not waited
// for; the end stops and waits for every run.
#include "gui/jobs/BackgroundJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Job = gui::BackgroundJob<std::string>;

// A gate a run waits at until the test opens it (or the run is asked to
// stop); and the count of wake-ups, which a test can wait for.
class Gate {
public:
    void open() {
        const std::lock_guard lock(mutex);
        opened = true;
        changedAny.notify_all();
    }
    // False when the run was asked to stop first.
    bool passWhenOpen(const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        return changedAny.wait(lock, stop, [this] { return opened; });
    }
    void wake() {
        const std::lock_guard lock(mutex);
        ++wakes;
        changed.notify_all();
        changedAny.notify_all();
    }
    // Waits (at most 30 s) until `done` holds.
    template <typename Done>
    bool waitUntil(Done done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 30s, [&] { return done(wakes); });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::condition_variable_any changedAny;
    bool opened = false;
    int wakes = 0;
};

// Waits (at most 30 s) until every run of `job` has ended.
bool allRunsEnd(const Job& job) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (job.runsUnderWay() > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

TEST(BackgroundJob, HandsTheOutcomeOverOnceAndWakesTheWindow) {
    Gate gate;
    Job job([&gate] { gate.wake(); });
    EXPECT_FALSE(job.busy());
    EXPECT_FALSE(job.takeOutcome());

    job.start([&gate](Job::Run& run) {
        if (gate.passWhenOpen(run.stopToken())) {
            run.deliver("done");
        }
    });
    EXPECT_TRUE(job.busy());
    EXPECT_TRUE(job.working());
    EXPECT_FALSE(job.takeOutcome()) << "before the work delivered";
    gate.open();
    ASSERT_TRUE(gate.waitUntil([](int wakes) { return wakes == 1; }));
    EXPECT_FALSE(job.working());
    EXPECT_TRUE(job.busy()) << "until the outcome is taken";
    EXPECT_EQ(job.takeOutcome(), "done");
    EXPECT_FALSE(job.busy());
    EXPECT_FALSE(job.takeOutcome()) << "once";
}

TEST(BackgroundJob, ARunDroppedForAnotherOrCancelledNeverDeliversNorWakes) {
    Gate gate;
    Job job([&gate] { gate.wake(); });
    // Dropped runs that ignore the request to stop and deliver all the same.
    const auto stubborn = [&gate](const char* outcome) {
        return [&gate, outcome](Job::Run& run) {
            gate.passWhenOpen({});
            run.deliver(outcome);
        };
    };
    job.start(stubborn("first"));
    job.start(stubborn("second"));
    job.cancel();
    EXPECT_FALSE(job.busy()) << "cancel does not wait for the run";
    job.start(stubborn("third"));
    gate.open();
    ASSERT_TRUE(allRunsEnd(job));
    EXPECT_EQ(job.takeOutcome(), "third");
    EXPECT_FALSE(job.takeOutcome());
    EXPECT_TRUE(gate.waitUntil([](int wakes) { return wakes == 1; }));
}

TEST(BackgroundJob, AStopAskedForStillDeliversAndTheEndStopsAndWaitsForEveryRun) {
    Gate gate;
    std::atomic<int> ended{0};
    {
        Job job([&gate] { gate.wake(); });
        job.start([&](Job::Run& run) {
            run.deliver(gate.passWhenOpen(run.stopToken()) ? "passed" : "stopped");
            ++ended;
        });
        job.requestStop();
        ASSERT_TRUE(gate.waitUntil([](int wakes) { return wakes == 1; }));
        EXPECT_EQ(job.takeOutcome(), "stopped");

        // Two runs held at the gate when the job goes, one of them dropped.
        for (int run = 0; run < 2; ++run) {
            job.start([&](Job::Run& run) {
                gate.passWhenOpen(run.stopToken());
                ++ended;
            });
        }
    }
    EXPECT_EQ(ended, 3);
}

}  // namespace
