#pragma once

#include <filesystem>
#include <string>

namespace sys {

// Conversions between UTF-8 text and paths. The narrow form of a path
// (path::string) is in the system's narrow character set, which on Windows
// is not UTF-8; these keep every character on every platform.
std::filesystem::path pathFromUtf8(const std::string& text);
std::string utf8FromPath(const std::filesystem::path& path);

}  // namespace sys
