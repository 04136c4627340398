#include "preview/client/RenderProcess.h"

#include <utility>
#include <variant>

namespace preview {

namespace {

// On Windows the worker is in a group (a job) of its own, which ends it with
// the window, however the window ends. On POSIX systems the worker sees to
// that itself (worker/RenderWorkerEntryPosix.cpp), and stays in the window's
// process group, where the terminal's signals reach both alike.
#ifdef _WIN32
constexpr bool WORKER_IN_A_GROUP_OF_ITS_OWN = true;
#else
constexpr bool WORKER_IN_A_GROUP_OF_ITS_OWN = false;
#endif

}  // namespace

RenderProcess::RenderProcess(std::vector<std::string> command) : command(std::move(command)) {}

RenderProcess::~RenderProcess() {
    stop();
}

bool RenderProcess::start() {
    stop();
    if (channel.open()) {
        return false;
    }
    // Requests come in and answers go out on the worker's end of the
    // channel, as its standard input and output.
    auto started = sys::ChildProcess::start({.arguments = command,
                                             .input = sys::ChildStream::handle(channel.workerEnd()),
                                             .output = sys::ChildStream::handle(channel.workerEnd()),
                                             .errors = sys::ChildStream::inherited(),
                                             .ownGroup = WORKER_IN_A_GROUP_OF_ITS_OWN});
    channel.closeWorkerEnd();
    if (!std::holds_alternative<sys::ChildProcess>(started)) {
        channel.close();
        return false;
    }
    worker = std::move(std::get<sys::ChildProcess>(started));
    return true;
}

int RenderProcess::stop(Clock::duration grace) {
    channel.close();
    if (!worker) {
        return -1;
    }
    std::optional<int> status = worker->wait(Clock::now() + grace);
    if (!status) {
        worker->kill();
        status = worker->wait();
    }
    worker.reset();
    return *status;
}

}  // namespace preview
