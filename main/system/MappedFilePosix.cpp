/*
 * Maps a regular, non-empty file privately and read-only, and unmaps it when the owning object
 * lets go.
 */
#include "system/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace sys {

std::optional<MappedFile> MappedFile::map(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    void* bytes = MAP_FAILED;
    // A FIFO or a device is left to the library's own reading.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        // mmap refuses a length of zero, hence the size check. On failure it returns MAP_FAILED,
        // which is not null, so bytes starts out as that too.
        bytes = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);  // the mapping stays
    if (bytes == MAP_FAILED) {
        return std::nullopt;
    }
    return MappedFile(static_cast<const char*>(bytes), static_cast<std::size_t>(status.st_size));
}

void MappedFile::release() noexcept {
    // Null after a move, when the mapping belongs to another object.
    if (bytes != nullptr) {
        ::munmap(const_cast<char*>(bytes), length);
        bytes = nullptr;
        length = 0;
    }
}

}  // namespace sys
