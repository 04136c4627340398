#include "gui/jobs/RemovalWorker.h"

#include "engine/ReleaseMemory.h"

#include <utility>

namespace gui {

void RemovalWorker::start(RemovalJob job) {
    percent = NOT_WRITING;
    removal.start([this, job = std::move(job)](BackgroundJob<RemovalOutcome>::Run& run) {
        engine::RemovalProgress progress;
        progress.stopRequested = [&run] { return run.stopRequested(); };
        progress.written = [this, &run](int written) {
            if (percent.exchange(written) != written) {
                run.news();
            }
        };
        RemovalOutcome outcome = runRemovalJob(job, progress);
        // Gives back the memory the removal used before it ends.
        engine::releaseFreeMemory();
        run.deliver(std::move(outcome));
    });
}

std::optional<int> RemovalWorker::percentWritten() const {
    const int written = percent.load();
    return written == NOT_WRITING ? std::nullopt : std::optional<int>(written);
}

std::optional<RemovalOutcome> RemovalWorker::takeOutcome() {
    std::optional<RemovalOutcome> outcome = removal.takeOutcome();
    if (outcome) {
        // What the ended thread's heap still held is free for the taking now.
        engine::releaseFreeMemory();
    }
    return outcome;
}

}  // namespace gui
