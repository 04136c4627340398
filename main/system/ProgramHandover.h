#pragma once

// Lets another program of the package do this process's work, as if the user
// had started it: for a small program that serves its command line itself
// and leaves the rest to a larger one, so that it loads none of what the
// larger one needs. ProgramHandoverPosix.cpp, ProgramHandoverWindows.cpp.

#include "system/ChildProcess.h"

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace sys {

// Runs `program` (a path; not looked up in PATH) with `arguments` (UTF-8,
// the program's name first) in this process's place, with this process's
// standard streams, console, environment and working folder; its exit
// status becomes this process's.
//
// POSIX systems: this process becomes the program (execv). Its id, its
// parent, its standard descriptors and signal settings stay; the call
// returns only when the program cannot be started.
//
// Windows, where a process cannot change its program: the program is started
// in this console (ChildProcess.h) and this call waits for it to end and
// returns its exit status. Ctrl+C and Ctrl+Break reach the program alone
// (this process lets them pass), and the program ends when this process is
// ended.
//
// The failure when the program cannot be started.
std::variant<int, ProcessFailure> handOverTo(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments);

}  // namespace sys
