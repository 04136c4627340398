#include "system/MappedFile.h"

#include <utility>

// Ownership moves the same way on every platform; what releasing the bytes
// means is the platform's own (MappedFilePosix.cpp, MappedFileWindows.cpp).

namespace sys {

MappedFile::MappedFile(MappedFile&& other) noexcept
    : bytes(std::exchange(other.bytes, nullptr)), length(std::exchange(other.length, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        release();
        bytes = std::exchange(other.bytes, nullptr);
        length = std::exchange(other.length, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    release();
}

}  // namespace sys
