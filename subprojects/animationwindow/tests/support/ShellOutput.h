#pragma once

#include <string>

namespace Vantor::testing {

namespace shell_output {

std::string withoutTrailingBlanks(std::string output);

}  // namespace shell_output

// What a shell command line of the test's own (xdotool, xwininfo, ...) prints
// on standard output, without trailing blanks and line breaks. Empty when the
// command cannot be run.
std::string shellOutput(const std::string& commandLine);

}  // namespace Vantor::testing
