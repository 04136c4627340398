/*
 * Wipes through SecureZeroMemory, whose writes the compiler may not drop.
 */
#include "system/SecureWipe.h"

#include <windows.h>

namespace sys {

void secureWipe(void* data, std::size_t size) noexcept {
    ::SecureZeroMemory(data, size);
}

}  // namespace sys
