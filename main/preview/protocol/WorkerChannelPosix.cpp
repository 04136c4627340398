/*
 * Moves exact byte counts through a POSIX descriptor, looping because read and write may transfer
 * fewer bytes than asked.
 */
#include "preview/protocol/WorkerChannel.h"

#include <cerrno>
#include <unistd.h>

namespace preview {

bool readExactly(int descriptor, std::span<std::byte> bytes) {
    while (!bytes.empty()) {
        // Zero is the end of the input; minus one with EINTR is only a signal that came before any
        // byte moved, so the loop tries again.
        const ssize_t got = ::read(descriptor, bytes.data(), bytes.size());
        if (got > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool writeAll(int descriptor, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(descriptor, bytes.data(), bytes.size());
        if (put > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(put));
        } else if (put == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace preview
