#pragma once

#include <system_error>

namespace sys {

// The system's error codes (GetLastError) as errno values in
// std::generic_category, as SystemFile.h promises its callers on every
// platform. Codes without an errno of their own become EIO.
std::error_code errorCodeFromWindows(unsigned long windowsError) noexcept;
// errorCodeFromWindows(GetLastError()).
std::error_code lastSystemError() noexcept;

}  // namespace sys
