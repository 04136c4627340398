#pragma once

#include "gui/RemovalJob.h"

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace gui {

// Runs "Remove" on a thread of its own, so that the window keeps drawing
// frames and answering the user while it works, and tells how far it is.
// One removal at a time.
class RemovalWorker {
public:
    // `news` is called on the removal's thread whenever there is something
    // new to show: the writing moved on, or the removal ended. The window
    // wakes up for it.
    explicit RemovalWorker(std::function<void()> news);
    // Stops a removal under way at its next step and waits for it: its
    // output is then either complete or left as it was.
    ~RemovalWorker();
    RemovalWorker(const RemovalWorker&) = delete;
    RemovalWorker& operator=(const RemovalWorker&) = delete;

    // Starts removing; only while not busy().
    void start(RemovalJob job);
    // From start until takeOutcome took the outcome.
    bool busy() const { return thread.joinable(); }
    // From start until the removal has ended (its outcome is there).
    bool working() const { return busy() && !ended.load(std::memory_order_acquire); }
    // How much of the output is written, 0 to 100; none before the writing
    // began (the input is read and its pages removed first).
    std::optional<int> percentWritten() const;
    // The outcome, once the removal has ended; none before.
    std::optional<RemovalOutcome> takeOutcome();
    // Asks a removal under way to stop at its next step, without waiting
    // for it: its output is then either complete or left as it was.
    void requestStop() { thread.request_stop(); }

private:
    // The removal's thread. Gives back the memory it used before it ends.
    void run(const RemovalJob& job, std::stop_token stop);

    const std::function<void()> news;
    static constexpr int NOT_WRITING = -1;
    std::atomic<int> percent{NOT_WRITING};
    std::atomic<bool> ended{false};
    // Written by the removal's thread before `ended` is set.
    std::optional<RemovalOutcome> outcome;
    // Last: ends (stopped and joined) before what it uses.
    std::jthread thread;
};

}  // namespace gui
