#pragma once

#include "Secret.h"

#include <string>

// The first line of the file at path (UTF-8), without its line end ("\n" or
// "\r\n"); "-" reads standard input. Throws std::system_error when the file
// cannot be read.
Secret readPasswordFile(const std::string& path);
