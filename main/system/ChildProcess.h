#pragma once

#include "system/Secret.h"

#include <optional>
#include <string>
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
// program, looked up in PATH) and waits for it to end. No shell is involved,
// so arguments reach the program unchanged, whatever characters they hold.
// The program's standard input reads nothing and its standard error is
// discarded; it inherits no file descriptor of this process besides those.
// Empty when the program is not installed (not found in PATH). Throws
// std::system_error when it cannot be started for another reason.
std::optional<ProgramResult> runProgram(const std::vector<std::string>& arguments);

// What a program printed that is a secret (a password).
struct SecretProgramResult {
    int exitStatus = 0;
    Secret output;
};

// runProgram for a program whose output is a secret: the output is kept in a
// Secret, and no copy of it is left in this process's memory.
std::optional<SecretProgramResult> runProgramForSecret(const std::vector<std::string>& arguments);

}  // namespace sys
