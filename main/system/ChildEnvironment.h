#pragma once

// The environment a child process gets (ChildProcess.h): for the platform
// files that start one.

#include <string>
#include <vector>

namespace sys {

// The `inherited` entries (NAME=VALUE) with `additions` put in place of
// those of the same name, or added. Names are compared as the platform
// does: exactly, or ignoring case (Windows).
enum class NameCase { matters, ignored };
std::vector<std::string> environmentWith(const std::vector<std::string>& inherited,
                                         const std::vector<std::string>& additions, NameCase nameCase);

}  // namespace sys
