#pragma once

// The one shape of the window's background work (the input's page count,
// the removal, the blank-page search): a piece of work runs on a thread of
// its own while the window keeps drawing; the window starts it, may stop or
// drop it, asks whether it is busy, and takes its outcome once, on its own
// thread, after the work woke it up.
//
// A run that is dropped (cancel, or start again) is asked to stop and left
// to end by itself: its outcome never comes, it wakes nobody, and nobody
// waits for it until the job is destroyed. The library calls some work
// makes cannot be interrupted; the window must not hang on them.

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace gui {

template <typename Outcome>
class BackgroundJob {
    struct Shared;

public:
    // What a piece of work is given on its thread.
    class Run {
    public:
        // Whether the work is to stop (the window closes, or does not want
        // its outcome any more).
        const std::stop_token& stopToken() const { return stop; }
        bool stopRequested() const { return stop.stop_requested(); }
        // Hands the outcome to the window and wakes it; once. Work that
        // still has to tidy up (free a large document) delivers first.
        void deliver(Outcome outcome) {
            {
                const std::lock_guard lock(shared.mutex);
                shared.outcome = std::move(outcome);
                shared.delivered = true;
            }
            news();
        }
        // Something new to show (progress): wakes the window, unless the
        // run was dropped.
        void news() const {
            if (!shared.dropped && shared.wake) {
                shared.wake();
            }
        }

    private:
        friend class BackgroundJob;
        Run(Shared& shared, std::stop_token stop) : shared(shared), stop(std::move(stop)) {}
        Shared& shared;
        std::stop_token stop;
    };
    using Work = std::function<void(Run&)>;

    // `wake` is called on the work's thread when it delivers or has news.
    explicit BackgroundJob(std::function<void()> wake = {}) : wake(std::move(wake)) {}
    // Asks every run to stop, and waits for them all.
    ~BackgroundJob() {
        for (Thread& thread : threads) {
            thread.stop.request_stop();
        }
        for (Thread& thread : threads) {
            thread.thread.join();
        }
    }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Starts `work` on a thread of its own; a run under way is dropped.
    void start(Work work) {
        cancel();
        current = std::make_shared<Shared>();
        current->wake = wake;
        std::stop_source stop;
        std::thread thread([shared = current, token = stop.get_token(), work = std::move(work)]() mutable {
            Run run(*shared, std::move(token));
            work(run);
            shared->ended = true;
        });
        threads.push_back({current, std::move(stop), std::move(thread)});
    }
    // Drops the run under way: asks it to stop, and does not wait.
    void cancel() {
        if (current) {
            current->dropped = true;
            stopCurrent();
            current.reset();
        }
        joinEnded();
    }
    // Asks the run under way to stop at its next step; its outcome (of a
    // stopped run) still comes.
    void requestStop() { stopCurrent(); }

    // From start until the outcome is taken (or the run dropped).
    bool busy() const { return current != nullptr; }
    // From start until the work has delivered.
    bool working() const { return current && !current->delivered; }
    // The outcome, once it is delivered; none before.
    std::optional<Outcome> takeOutcome() {
        if (!current) {
            return std::nullopt;
        }
        std::optional<Outcome> taken;
        {
            const std::lock_guard lock(current->mutex);
            taken = std::exchange(current->outcome, std::nullopt);
        }
        if (taken) {
            current.reset();
            joinEnded();
        }
        return taken;
    }
    // How many threads of runs, wanted or dropped, have not ended yet.
    int runsUnderWay() const {
        return static_cast<int>(std::count_if(threads.begin(), threads.end(),
                                              [](const Thread& thread) { return !thread.shared->ended; }));
    }

private:
    // What a run and the window share: the run's thread holds it as long as
    // it runs, wanted or not.
    struct Shared {
        std::function<void()> wake;
        std::atomic<bool> dropped{false};
        std::atomic<bool> delivered{false};
        // Set as the work returns.
        std::atomic<bool> ended{false};
        std::mutex mutex;
        std::optional<Outcome> outcome;
    };
    struct Thread {
        std::shared_ptr<Shared> shared;
        std::stop_source stop;
        std::thread thread;
    };

    void stopCurrent() {
        for (Thread& thread : threads) {
            if (thread.shared == current) {
                thread.stop.request_stop();
            }
        }
    }
    // Threads of runs that have ended go now; the others later.
    void joinEnded() {
        std::erase_if(threads, [](Thread& thread) {
            if (!thread.shared->ended) {
                return false;
            }
            thread.thread.join();
            return true;
        });
    }

    const std::function<void()> wake;
    // The run whose outcome is wanted; null when none is.
    std::shared_ptr<Shared> current;
    std::vector<Thread> threads;
};

}  // namespace gui
