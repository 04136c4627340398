#include "system/SameFile.h"

#include <sys/stat.h>

namespace sys {

// A file is its device and its inode number; stat follows symbolic links.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) {
        return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace sys
