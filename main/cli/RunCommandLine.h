#pragma once

#include "CommandLine.h"

#include <ostream>

// The command-line front end: does what the command line asks for that needs
// no window (the usage, the version, a usage error, a removal for scripts)
// and returns the program's exit status.
int runCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
