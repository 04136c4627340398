/*
 * Moves hand a process over by leaving -1 in the source, so that its release() finds nothing to
 * end. running() and both waits go through hasEnded(), which keeps the exit status for later
 * calls.
 */
#include "system/ChildProcess.h"

#include <utility>

namespace sys {

// Ownership moves and waits read the same on every platform; what starting,
// waiting for and releasing a process means is the platform's own
// (ChildProcessPosix.cpp, ChildProcessWindows.cpp).

ChildProcess::~ChildProcess() {
    release();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process(std::exchange(other.process, -1)), group(std::exchange(other.group, -1)),
      processId(std::exchange(other.processId, -1)), exitStatus(std::exchange(other.exitStatus, std::nullopt)),
      inputPipe(std::move(other.inputPipe)), outputPipe(std::move(other.outputPipe)),
      errorsPipe(std::move(other.errorsPipe)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The process held so far is ended first; overwriting its handles would leave it running
        // with no owner.
        release();
        process = std::exchange(other.process, -1);
        group = std::exchange(other.group, -1);
        processId = std::exchange(other.processId, -1);
        exitStatus = std::exchange(other.exitStatus, std::nullopt);
        inputPipe = std::move(other.inputPipe);
        outputPipe = std::move(other.outputPipe);
        errorsPipe = std::move(other.errorsPipe);
    }
    return *this;
}

bool ChildProcess::running() {
    // A deadline of now makes this a look without a wait.
    return !hasEnded(Clock::now());
}

std::optional<int> ChildProcess::wait(Clock::time_point deadline) {
    if (!hasEnded(deadline)) {
        return std::nullopt;
    }
    return exitStatus;
}

int ChildProcess::wait() {
    hasEnded(std::nullopt);
    // An object that holds no process has no status, hence the -1.
    return exitStatus.value_or(-1);
}

}  // namespace sys
