#pragma once

// A program run to its end for what it prints (the Linux file and password
// dialogs), on ChildProcess.h.

#include "system/ChildProcess.h"
#include "system/Secret.h"

#include <string>
#include <variant>
#include <vector>

namespace sys {

// The result of a program run to its end.
struct ProgramResult {
    // The exit status when the program exited normally; 128 + the signal
    // number when a signal ended it (as a shell reports it).
    int exitStatus = 0;
    // Everything the program wrote to its standard output.
    std::string output;
};

// Runs a program with exactly the given argument vector (arguments[0] is the
// program, looked up in PATH) and waits for it to end. The program's
// standard input reads nothing and its standard error is discarded (the
// dialogs report GTK and D-Bus chatter there that means nothing to the
// user of this tool). The failure when it is not installed, cannot be
// started or its output cannot be read.
std::variant<ProgramResult, ProcessFailure> runProgram(const std::vector<std::string>& arguments);

// What a program printed that is a secret (a password).
struct SecretProgramResult {
    int exitStatus = 0;
    Secret output;
};

// runProgram for a program whose output is a secret: the output is kept in a
// Secret, and no copy of it is left in this process's memory.
std::variant<SecretProgramResult, ProcessFailure> runProgramForSecret(const std::vector<std::string>& arguments);

}  // namespace sys
