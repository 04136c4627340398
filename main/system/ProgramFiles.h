#pragma once

// The running program's own file and its command line, as the system has
// them: for a program that starts the other programs of its package, which
// sit beside it or in a folder of their own relative to it, wherever the
// package was installed. ProgramFilesLinux.cpp, ProgramFilesWindows.cpp.

#include <filesystem>
#include <string>
#include <vector>

namespace sys {

// The file the running program was started from, as an absolute path with
// links resolved: the system's own record (not argv[0], which the starter
// chooses). Throws std::system_error when the system does not say.
std::filesystem::path runningProgramFile();

// The program's arguments in UTF-8, its name first. Where the system hands a
// program its command line in another character set (Windows: the ANSI code
// page in argv), they are read again from the system's UTF-16 command line;
// elsewhere they are argv as it is.
std::vector<std::string> programArguments(int argc, char* argv[]);

}  // namespace sys
