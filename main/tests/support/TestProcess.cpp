#include "tests/support/TestProcess.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string_view>
#include <thread>
#include <utility>

namespace test_process {

// Ownership moves and waits read the same on every platform; what starting,
// waiting for and releasing a process means is the platform's own
// (TestProcessPosix.cpp, TestProcessWindows.cpp).

Process::~Process() {
    release();
}

Process::Process(Process&& other) noexcept
    : handle(std::exchange(other.handle, -1)), processId(std::exchange(other.processId, -1)),
      ownProcessGroup(other.ownProcessGroup), exitStatus(std::exchange(other.exitStatus, std::nullopt)),
      inputPipe(std::move(other.inputPipe)), outputPipe(std::move(other.outputPipe)),
      errorsPipe(std::move(other.errorsPipe)) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        release();
        handle = std::exchange(other.handle, -1);
        processId = std::exchange(other.processId, -1);
        ownProcessGroup = other.ownProcessGroup;
        exitStatus = std::exchange(other.exitStatus, std::nullopt);
        inputPipe = std::move(other.inputPipe);
        outputPipe = std::move(other.outputPipe);
        errorsPipe = std::move(other.errorsPipe);
    }
    return *this;
}

bool Process::isRunning() {
    return !hasEnded(std::chrono::milliseconds(0));
}

std::optional<int> Process::waitForExit(std::chrono::milliseconds timeout) {
    if (!hasEnded(timeout)) {
        return std::nullopt;
    }
    return exitStatus;
}

int Process::waitForExit() {
    hasEnded(std::nullopt);
    return *exitStatus;
}

std::optional<Finished> run(const Options& options, std::optional<std::chrono::milliseconds> timeout) {
    std::optional<Process> process = Process::start(options);
    if (!process) {
        return std::nullopt;
    }
    Finished finished;
    {
        // Read on a thread of its own, so that a program that never ends
        // (nor closes its output) is still killed in time. The reading ends
        // at the pipe's end, or once the program has ended and what it
        // wrote has been read: a process forked from the test meanwhile (a
        // message box of the window under test, shown from a child of its
        // own) can hold a copy of the pipe's other end, and the pipe's end
        // then comes only when that process goes.
        std::atomic<bool> ended = false;
        std::jthread reader([&output = process->output(), &collected = finished.output, &ended] {
            if (!output.isOpen()) {
                return;
            }
            char buffer[4096];
            for (;;) {
                const bool endedBefore = ended.load();
                if (!waitUntilReadable(output, std::chrono::milliseconds(50))) {
                    if (endedBefore) {
                        return;  // all it wrote has been read
                    }
                    continue;
                }
                const std::size_t got = output.read(buffer, sizeof buffer);
                if (got == 0) {
                    return;
                }
                collected.append(buffer, got);
            }
        });
        const std::optional<int> exitStatus = timeout ? process->waitForExit(*timeout) : process->waitForExit();
        if (exitStatus) {
            finished.exitStatus = *exitStatus;
        } else {
            process->kill();
            finished.exitStatus = process->waitForExit();
        }
        ended = true;
    }
    return finished;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& inherited,
                                         const std::vector<std::string>& additions, NameCase nameCase) {
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    const auto sameName = [&](std::string_view a, std::string_view b) {
        return std::ranges::equal(nameOf(a), nameOf(b), [nameCase](unsigned char x, unsigned char y) {
            return nameCase == NameCase::ignored ? std::tolower(x) == std::tolower(y) : x == y;
        });
    };
    std::vector<std::string> environment = additions;
    for (const std::string& entry : inherited) {
        if (std::ranges::none_of(additions, [&](const std::string& added) { return sameName(entry, added); })) {
            environment.push_back(entry);
        }
    }
    return environment;
}

}  // namespace test_process
