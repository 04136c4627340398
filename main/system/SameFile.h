#pragma once

#include <filesystem>

namespace sys {

// Whether `one` and `other` name the same existing file, by the file's
// identity rather than its name: "a.pdf", "./a.pdf", "dir/../a.pdf", a
// symbolic link to it (followed) and a hard link of it are all one file.
// False when either cannot be looked at (missing, not allowed): a file that
// does not exist is no other file. The device and file number on POSIX
// systems, the volume serial number and file index on Windows.
bool sameFile(const std::filesystem::path& one, const std::filesystem::path& other) noexcept;

}  // namespace sys
