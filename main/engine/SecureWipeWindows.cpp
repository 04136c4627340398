/*
 * Zeroes a buffer through SecureZeroMemory, whose writes survive optimization, unlike memset's.
 */
#include "SecureWipe.h"

#include <windows.h>

void secureWipe(void* data, std::size_t size) noexcept {
    ::SecureZeroMemory(data, size);
}
