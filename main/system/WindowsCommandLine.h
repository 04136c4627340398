#pragma once

// The command line of a Windows program (CreateProcessW takes one string,
// which the started program splits into its arguments again), for the
// Windows files of every layer that start programs.

#include <string>
#include <vector>

namespace sys {

// The arguments (UTF-8, the program first) as one UTF-16 command line, each
// quoted so that the C runtime's splitting, and CommandLineToArgvW's, gives
// it back unchanged, whatever blanks, quotes and backslashes it holds.
std::wstring windowsCommandLine(const std::vector<std::string>& arguments);

}  // namespace sys
