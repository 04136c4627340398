#pragma once

// A program this process starts and owns: the one way every layer starts a
// program (the window's render worker, the Linux file and password dialogs,
// the hand-over to the window's program on Windows, the tests' programs).
// The program gets exactly the argument vector it is given, never through a
// shell, so that any character an argument holds arrives unchanged. It
// inherits nothing of this process but the standard streams it is given,
// and starts with no signal blocked or ignored (POSIX systems).
//
// What the object owns, it ends: a program still running when the object
// goes is killed (with its group, when it has one of its own) and waited
// for, so that neither a running program nor a zombie is left behind.
//
// ChildProcessPosix.cpp and ChildProcessWindows.cpp start and end the
// process; ChildProcess.cpp is what both share.

#include "system/SystemFile.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace sys {

// Where one standard stream of a child goes.
struct ChildStream {
    enum class Kind { inherited, nothing, file, pipe, handle };

    // This process's own stream (on Windows the null device where this
    // process has none, as a program started from the desktop).
    static ChildStream inherited() { return {Kind::inherited, {}, -1}; }
    // The null device: reading finds the end at once, what is written goes.
    static ChildStream nothing() { return {Kind::nothing, {}, -1}; }
    // A file: read from its start (standard input), or made anew (standard
    // output and error).
    static ChildStream file(std::filesystem::path path) { return {Kind::file, std::move(path), -1}; }
    // A pipe, whose other end this process holds (ChildProcess::input(),
    // output(), errors()).
    static ChildStream pipe() { return {Kind::pipe, {}, -1}; }
    // A file, pipe or socket this process has open (its platform's handle,
    // SystemFile::nativeHandle()): the child gets a copy of it, and the
    // caller's stays the caller's.
    static ChildStream handle(std::intptr_t nativeHandle) { return {Kind::handle, {}, nativeHandle}; }

    Kind kind;
    std::filesystem::path path;
    std::intptr_t nativeHandle;
};

struct ChildOptions {
    // The program, then its arguments (UTF-8).
    std::vector<std::string> arguments{};
    // The program's file, where arguments[0] is only the name it is to know
    // itself by (a program handed another's work keeps the name it was
    // started with); empty: arguments[0].
    std::filesystem::path program{};
    // Whether a program named without a folder is looked up in PATH (on
    // Windows with ".exe" added); otherwise arguments[0] is its path.
    bool searchPath = false;
    // NAME=VALUE entries that replace or add to this process's environment
    // (names compared as the platform does: exactly, or ignoring case on
    // Windows).
    std::vector<std::string> environment{};
    ChildStream input = ChildStream::nothing();
    ChildStream output = ChildStream::inherited();
    ChildStream errors = ChildStream::inherited();
    // A group of its own, which kill() ends as a whole: the program and what
    // it started, even after the program itself has ended. POSIX systems: a
    // process group of its own (which the terminal's Ctrl+C does not reach).
    // Windows: a job object, which also ends the group when this process
    // ends, however it ends; the program starts only once it is in it. A
    // system that refuses the job (this process may be in one that allows no
    // other) runs the program without it.
    bool ownGroup = false;
    // Windows, with ownGroup: the programs the child starts leave its job
    // (they are the child's to look after), so that only the child ends
    // with this process. Nothing elsewhere.
    bool groupHoldsTheChildAlone = false;
};

// Why a program could not be started or its output read, as data: the
// words for it are the front ends' (main/messages/).
struct ProcessFailure {
    enum class Kind {
        notFound,     // no such program (not installed, not in PATH), or none named
        cannotStart,  // the system refused to start it
        cannotRead,   // its output could not be read
    };
    Kind kind = Kind::cannotStart;
    // The system's reason, in std::generic_category on every platform.
    std::error_code reason;
};

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts the program; the failure when it cannot be started. A file of
    // ChildStream::file that cannot be opened fails as cannotStart.
    static std::variant<ChildProcess, ProcessFailure> start(const ChildOptions& options);

    // Kills the program when it still runs (its group, with a group of its
    // own, also after the program has ended) and waits for its end.
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The system's id of the process; with a group of its own on POSIX
    // systems, also the group's id.
    std::int64_t id() const { return processId; }

    bool running();
    // The exit status once the program has ended, waiting for that until
    // `deadline` at the latest: its own status when it exited, 128 + the
    // signal's number when a signal ended it (as a shell says; 137 on
    // Windows after kill(), as for SIGKILL); -1 when another part of this
    // process took its end (a library that waits for every child).
    std::optional<int> wait(Clock::time_point deadline);
    // The exit status, whenever the program ends.
    int wait();
    // Ends the program at once (SIGKILL; TerminateProcess), with its group
    // when it has one of its own. Its end is still to be waited for.
    void kill() noexcept;

    // This process's ends of the streams made ChildStream::pipe(); closed
    // files for the others. Closing input() ends the program's standard
    // input.
    SystemFile& input() { return inputPipe; }
    SystemFile& output() { return outputPipe; }
    SystemFile& errors() { return errorsPipe; }

    // Reads what the program wrote to its standard output pipe into
    // `buffer`, waiting for something until `deadline`: how many bytes came,
    // 0 at the pipe's end (or without a pipe), none when nothing came in
    // time. Throws std::system_error when the pipe cannot be read.
    std::optional<std::size_t> readOutput(std::span<char> buffer, Clock::time_point deadline);

private:
    ChildProcess() = default;
    // Whether the program has ended by `deadline` (waiting as long as it
    // takes without one), its exit status then kept: the platform's own.
    bool hasEnded(std::optional<Clock::time_point> deadline);
    // Kills the program when it still runs, waits for it and lets go of the
    // system's handles: the platform's own.
    void release() noexcept;

    // The platform's handles (a process id, a process HANDLE; the process
    // group's id, a job's HANDLE); -1 for none.
    std::intptr_t process = -1;
    std::intptr_t group = -1;
    std::int64_t processId = -1;
    std::optional<int> exitStatus;
    SystemFile inputPipe;
    SystemFile outputPipe;
    SystemFile errorsPipe;
};

}  // namespace sys
