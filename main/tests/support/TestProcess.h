#pragma once

// How the tests of every layer start programs: the program under test, the
// desktop's tools (xdotool, xwininfo), the PDF library's own program, a
// helper that holds a file open. A test's face of the tool's own child
// processes (system/ChildProcess.h): programs are looked up in PATH, a
// program that is not installed is no process rather than a failure, and
// any other failure to start one throws. Each standard stream goes where
// the test says, and a program still running when the test lets go of it
// is ended, with what it started in its own process group.

#include "system/ChildProcess.h"
#include "system/SystemFile.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_process {

// Where one standard stream of a program goes: the test's own
// (Stream::inherited()), nothing, a file, or a pipe whose other end the test
// holds (Process::input(), output(), errors()).
using Stream = sys::ChildStream;

struct Options {
    // The program, then its arguments (UTF-8). A program named without a
    // folder is looked up in PATH (on Windows with ".exe" added).
    std::vector<std::string> arguments{};
    // NAME=VALUE entries that replace or add to the test's own environment.
    std::vector<std::string> environment{};
    Stream input = Stream::nothing();
    Stream output = Stream::inherited();
    Stream errors = Stream::inherited();
    // A process group of its own (a job on Windows), which kill() ends as a
    // whole: the program and whatever it started (its dialogs), even after
    // the program itself has ended.
    bool ownProcessGroup = false;
};

// A started program. Nothing but its standard streams is inherited from the
// test, and it starts with no signal blocked or ignored.
class Process {
public:
    // Starts the program. Empty when it is not installed (not found);
    // std::system_error when it cannot be started for another reason.
    static std::optional<Process> start(const Options& options);

    // The system's id of the process; with a process group of its own, also
    // the group's id (POSIX systems).
    std::int64_t id() const { return child.id(); }

    bool isRunning() { return child.running(); }
    // The exit status once the program has ended, waiting for that at most
    // `timeout`: its own status when it exited, 128 + the signal's number
    // when a signal ended it (as a shell says; a kill() on Windows reports
    // 137 too, as for SIGKILL).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        return child.wait(sys::ChildProcess::Clock::now() + timeout);
    }
    // The exit status, whenever the program ends.
    int waitForExit() { return child.wait(); }
    // Ends the program at once (SIGKILL on POSIX systems), with its process
    // group when it has one of its own. Its end, and the destructor, kill
    // the program too, and wait for it.
    void kill() noexcept { child.kill(); }

    // The test's ends of the streams made Stream::pipe(); closed files for
    // the others. Closing input() ends the program's standard input.
    sys::SystemFile& input() { return child.input(); }
    sys::SystemFile& output() { return child.output(); }
    sys::SystemFile& errors() { return child.errors(); }

    sys::ChildProcess& process() { return child; }

private:
    explicit Process(sys::ChildProcess child) : child(std::move(child)) {}

    sys::ChildProcess child;
};

// A program run to its end.
struct Finished {
    int exitStatus = 0;
    // What it wrote to its standard output when that is a pipe.
    std::string output;
};

// Starts a program, collects its standard output when that is a pipe, and
// waits for its end; one still running after `timeout` is killed (and its
// exit status tells so). Empty when the program is not installed.
std::optional<Finished> run(const Options& options,
                            std::optional<std::chrono::milliseconds> timeout = std::nullopt);

#ifndef _WIN32
// What a call made in a child process handed back, and how the child ended.
struct ChildCall {
    std::string report;
    int exitStatus = 0;
};

// Makes `call` in a forked child (code of the test, not a program: limits
// and privileges changed there stay out of the test) and gives back the
// text it returned and the child's exit status, 0 when the call returned.
// POSIX systems only: Windows has no fork.
ChildCall callInChild(const std::function<std::string()>& call);
#endif

}  // namespace test_process
