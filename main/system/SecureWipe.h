#pragma once

#include <cstddef>

namespace sys {

// Overwrites `size` bytes at `data` with zeros, in a way the optimiser does
// not drop as a store that is never read again. For secrets about to be
// freed. SecureWipePosix.cpp, and one file for each further platform.
void secureWipe(void* data, std::size_t size) noexcept;

}  // namespace sys
