/*
 * Hands one removal to a second thread and its result back to the caller. The threads share
 * percent and ended, both atomic, and outcome, which is plain and protected by the order in which
 * ended is written and read. Each start needs the previous run taken by takeOutcome first.
 */
#include "gui/RemovalWorker.h"

#include "engine/ReleaseMemory.h"

#include <utility>

namespace gui {

RemovalWorker::RemovalWorker(std::function<void()> news) : news(std::move(news)) {}

RemovalWorker::~RemovalWorker() {
    if (thread.joinable()) {
        thread.request_stop();
        thread.join();
    }
}

void RemovalWorker::start(RemovalJob job) {
    // Reset before the thread exists; later, this could wipe out what the new run has reported.
    percent = NOT_WRITING;
    ended = false;
    outcome.reset();
    thread = std::jthread([this, job = std::move(job)](std::stop_token stop) { run(job, std::move(stop)); });
}

void RemovalWorker::run(const RemovalJob& job, std::stop_token stop) {
    engine::RemovalProgress progress;
    progress.stopRequested = [stop = std::move(stop)] { return stop.stop_requested(); };
    progress.written = [this](int written) {
        // Reports of 40, 40, 41 call news twice.
        if (percent.exchange(written) != written) {
            news();
        }
    };
    RemovalOutcome result = runRemovalJob(job, progress);
    engine::releaseFreeMemory();
    outcome = std::move(result);
    // Set after outcome and before news, so whoever news wakes can take the result.
    ended.store(true, std::memory_order_release);
    news();
}

std::optional<int> RemovalWorker::percentWritten() const {
    const int written = percent.load();
    return written == NOT_WRITING ? std::nullopt : std::optional<int>(written);
}

std::optional<RemovalOutcome> RemovalWorker::takeOutcome() {
    if (!thread.joinable() || !ended.load(std::memory_order_acquire)) {
        return std::nullopt;
    }
    // The final news call may still be running, so it must not wait for this caller.
    thread.join();
    // What the ended thread's heap still held is free for the taking now.
    engine::releaseFreeMemory();
    return std::move(outcome);
}

}  // namespace gui
