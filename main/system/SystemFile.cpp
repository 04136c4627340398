#include "system/SystemFile.h"

#include <utility>

namespace sys {

// Ownership moves the same way on every platform; what releasing a file
// means is the platform's own (SystemFilePosix.cpp, SystemFileWindows.cpp).

SystemFile::~SystemFile() {
    release();
}

SystemFile::SystemFile(SystemFile&& other) noexcept
    : handle(std::exchange(other.handle, -1)), owned(std::exchange(other.owned, false)) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
    if (this != &other) {
        release();
        handle = std::exchange(other.handle, -1);
        owned = std::exchange(other.owned, false);
    }
    return *this;
}

}  // namespace sys
