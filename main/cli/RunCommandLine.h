#pragma once

#include "cli/CommandLine.h"
#include "system/Terminal.h"

#include <ostream>

namespace cli {

// The command-line front end: does what the command line asks for that needs
// no window (the usage, the version, a usage error, a removal for scripts)
// and returns the program's exit status. `err` is the program's standard
// error: a removal from many files draws its progress line there when that
// is a terminal.
int runCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

// The same, with what is known of the terminal behind `err` given.
int runCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                   const sys::StandardErrorTerminal& errorTerminal);

}  // namespace cli
