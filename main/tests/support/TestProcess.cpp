#include "tests/support/TestProcess.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <variant>

namespace test_process {

using Clock = sys::ChildProcess::Clock;
using namespace std::chrono_literals;

std::optional<Process> Process::start(const Options& options) {
    if (options.arguments.empty()) {
        throw std::invalid_argument("a process needs at least the program's name");
    }
    auto started = sys::ChildProcess::start({.arguments = options.arguments,
                                             .searchPath = true,
                                             .environment = options.environment,
                                             .input = options.input,
                                             .output = options.output,
                                             .errors = options.errors,
                                             .ownGroup = options.ownProcessGroup});
    if (const auto* failure = std::get_if<sys::ProcessFailure>(&started)) {
        if (failure->kind == sys::ProcessFailure::Kind::notFound) {
            return std::nullopt;
        }
        throw std::system_error(failure->reason, "Cannot start " + options.arguments.front());
    }
    return Process(std::move(std::get<sys::ChildProcess>(started)));
}

std::optional<Finished> run(const Options& options, std::optional<std::chrono::milliseconds> timeout) {
    std::optional<Process> process = Process::start(options);
    if (!process) {
        return std::nullopt;
    }
    sys::ChildProcess& child = process->process();
    const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
    Finished finished;
    // The reading ends at the pipe's end, or once the program has ended and
    // what it wrote has been read: a process forked from the test meanwhile
    // (a message box of the window under test, shown from a child of its
    // own) can hold a copy of the pipe's other end, and the pipe's end then
    // comes only when that process goes.
    char buffer[4096];
    while (Clock::now() < deadline) {
        const bool endedBefore = !child.running();
        const auto got = child.readOutput(buffer, std::min(deadline, Clock::now() + 50ms));
        if (got == std::size_t{0}) {
            break;  // the pipe's end, or no pipe
        }
        if (got) {
            finished.output.append(buffer, *got);
        } else if (endedBefore) {
            break;  // all it wrote has been read
        }
    }
    if (const std::optional<int> exitStatus = child.wait(deadline)) {
        finished.exitStatus = *exitStatus;
    } else {
        child.kill();
        finished.exitStatus = child.wait();
    }
    return finished;
}

}  // namespace test_process
