#pragma once

#include "gui/jobs/RemovalJob.h"
#include "gui/jobs/BackgroundJob.h"

#include <atomic>
#include <functional>
#include <optional>

namespace gui {

// Runs "Remove" in the background (a BackgroundJob), so that the window
// keeps drawing frames and answering the user while it works, and tells how
// far it is. One removal at a time.
class RemovalWorker {
public:
    // `news` is called on the removal's thread whenever there is something
    // new to show: the writing moved on, or the removal ended. The window
    // wakes up for it. A removal under way at the end is stopped at its
    // next step and waited for: its output is then either complete or left
    // as it was.
    explicit RemovalWorker(std::function<void()> news) : removal(std::move(news)) {}

    // Starts removing; only while not busy().
    void start(RemovalJob job);
    // From start until takeOutcome took the outcome.
    bool busy() const { return removal.busy(); }
    // From start until the removal has ended (its outcome is there).
    bool working() const { return removal.working(); }
    // How much of the output is written, 0 to 100; none before the writing
    // began (the input is read and its pages removed first).
    std::optional<int> percentWritten() const;
    // The outcome, once the removal has ended; none before.
    std::optional<RemovalOutcome> takeOutcome();
    // Asks a removal under way to stop at its next step, without waiting
    // for it: its output is then either complete or left as it was.
    void requestStop() { removal.requestStop(); }

private:
    static constexpr int NOT_WRITING = -1;
    std::atomic<int> percent{NOT_WRITING};
    // Last: its run ends (stopped and joined) before what it uses.
    BackgroundJob<RemovalOutcome> removal;
};

}  // namespace gui
