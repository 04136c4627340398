#pragma once

#include <string>

namespace sys {

// Whether the two UTF-8 paths name one and the same file, by the file's
// identity rather than its name: "a.pdf", "./a.pdf", a symbolic link to it
// and a hard link of it all name the same file. False when either does not
// exist (or cannot be looked at). SameFilePosix.cpp, SameFileWindows.cpp.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace sys
