#pragma once

// How the tests of every layer start programs: the program under test, the
// desktop's tools (xdotool, xwininfo), the PDF library's own program, a
// helper that holds a file open. Each standard stream goes where the test
// says, and a program still running when the test lets go of it is ended,
// with what it started in its own process group. TestProcessPosix.cpp and
// TestProcessWindows.cpp start them; TestProcess.cpp is what both share.

#include "system/SystemFile.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_process {

// Where one standard stream of a program goes.
struct Stream {
    enum class Kind { inherited, nothing, file, pipe };

    // The test's own stream.
    static Stream inherited() { return {Kind::inherited, {}}; }
    // Nothing: reading finds the end at once, what is written is dropped.
    static Stream nothing() { return {Kind::nothing, {}}; }
    // A file: read from its start (standard input), or made anew (standard
    // output and error).
    static Stream file(std::filesystem::path path) { return {Kind::file, std::move(path)}; }
    // A pipe, whose other end the test holds (Process::input(), output(),
    // errors()).
    static Stream pipe() { return {Kind::pipe, {}}; }

    Kind kind;
    std::filesystem::path path;
};

struct Options {
    // The program, then its arguments (UTF-8). A program named without a
    // folder is looked up in PATH (on Windows with ".exe" added).
    std::vector<std::string> arguments{};
    // NAME=VALUE entries that replace or add to the test's own environment.
    std::vector<std::string> environment{};
    Stream input = Stream::nothing();
    Stream output = Stream::inherited();
    Stream errors = Stream::inherited();
    // A process group of its own, which kill() ends as a whole: the program
    // and whatever it started (its dialogs), even after the program itself
    // has ended. POSIX systems only.
    bool ownProcessGroup = false;
};

// A started program. Nothing but its standard streams is inherited from the
// test (on POSIX systems), and it starts with no signal blocked.
class Process {
public:
    // Starts the program. Empty when it is not installed (not found);
    // std::system_error when it cannot be started for another reason.
    static std::optional<Process> start(const Options& options);

    // Kills the program when it is still running, and what is left of its
    // process group when it has one of its own; waits for its end.
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The system's id of the process; with a process group of its own, also
    // the group's id.
    std::int64_t id() const { return processId; }

    bool isRunning();
    // The exit status once the program has ended, waiting for that at most
    // `timeout`: its own status when it exited, 128 + the signal's number
    // when a signal ended it (as a shell says; a kill() on Windows reports
    // 137 too, as for SIGKILL).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // The exit status, whenever the program ends.
    int waitForExit();
    // Ends the program at once (SIGKILL on POSIX systems), with its process
    // group when it has one of its own.
    void kill() noexcept;

    // The test's ends of the streams made Stream::pipe(); closed files for
    // the others. Closing input() ends the program's standard input.
    sys::SystemFile& input() { return inputPipe; }
    sys::SystemFile& output() { return outputPipe; }
    sys::SystemFile& errors() { return errorsPipe; }

private:
    Process() = default;
    // Kills the program when it still runs, waits for it and lets go of the
    // system's handle: the platform's own.
    void release() noexcept;
    // Whether the program has ended within `wait` (forever when none), its
    // exit status then kept; the platform's own.
    bool hasEnded(std::optional<std::chrono::milliseconds> wait);

    // The platform's handle of the process (a process id, a HANDLE); -1 for
    // none.
    std::intptr_t handle = -1;
    std::int64_t processId = -1;
    bool ownProcessGroup = false;
    std::optional<int> exitStatus;
    sys::SystemFile inputPipe;
    sys::SystemFile outputPipe;
    sys::SystemFile errorsPipe;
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

// Whether `pipe` has something to read, or its end has come, waiting at
// most `wait`: the platform's own.
bool waitUntilReadable(const sys::SystemFile& pipe, std::chrono::milliseconds wait);

// The environment of a program: the `inherited` entries (NAME=VALUE) with
// `additions` put in place of those of the same name, or added. Names are
// compared as the platform does: exactly, or ignoring case (Windows).
enum class NameCase { matters, ignored };
std::vector<std::string> environmentWith(const std::vector<std::string>& inherited,
                                         const std::vector<std::string>& additions, NameCase nameCase);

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
