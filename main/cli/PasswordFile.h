#pragma once

#include "system/Secret.h"

#include <string>

namespace cli {

// The first line of the file at path (UTF-8), without its line end ("\n" or
// "\r\n"); "-" reads standard input. Throws std::system_error when the file
// cannot be read.
sys::Secret readPasswordFile(const std::string& path);

}  // namespace cli
