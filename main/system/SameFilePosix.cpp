// sameFile on POSIX systems: the device and inode numbers stat() gives,
// through symbolic links.

#include "system/SameFile.h"

#include <sys/stat.h>

namespace sys {

bool sameFile(const std::filesystem::path& one, const std::filesystem::path& other) noexcept {
    struct stat oneStatus {};
    struct stat otherStatus {};
    if (::stat(one.c_str(), &oneStatus) != 0 || ::stat(other.c_str(), &otherStatus) != 0) {
        return false;
    }
    return oneStatus.st_dev == otherStatus.st_dev && oneStatus.st_ino == otherStatus.st_ino;
}

}  // namespace sys
