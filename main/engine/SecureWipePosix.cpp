/*
 * Zeroes a buffer through explicit_bzero, a call the optimizer cannot drop.
 */
#include "SecureWipe.h"

#include <string.h>

void secureWipe(void* data, std::size_t size) noexcept {
    ::explicit_bzero(data, size);
}
