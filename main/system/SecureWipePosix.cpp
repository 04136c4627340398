/*
 * Wipes through explicit_bzero, whose writes the compiler may not drop.
 */
#include "system/SecureWipe.h"

#include <string.h>

namespace sys {

void secureWipe(void* data, std::size_t size) noexcept {
    ::explicit_bzero(data, size);
}

}  // namespace sys
