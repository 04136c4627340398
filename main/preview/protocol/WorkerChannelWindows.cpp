/*
 * Moves exact byte counts through the Windows handle behind a C runtime descriptor, looping over
 * ReadFile and WriteFile until the span is used up or a call fails or moves nothing.
 */
#include "preview/protocol/WorkerChannel.h"

#include <windows.h>

#include <io.h>

#include <algorithm>

namespace preview {

namespace {

HANDLE handleOf(int descriptor) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
}

// The calls take their length as a 32-bit DWORD, so this cap keeps the cast from dropping high
// bits. The pixels of a 4096 x 4096 box, 64 MiB, take at least 64 transfers.
constexpr std::size_t LARGEST_TRANSFER = std::size_t{1} << 20;

}  // namespace

bool readExactly(int descriptor, std::span<std::byte> bytes) {
    const HANDLE channel = handleOf(descriptor);
    while (!bytes.empty()) {
        DWORD got = 0;
        // ERROR_BROKEN_PIPE: the window's end is closed.
        if (!::ReadFile(channel, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), LARGEST_TRANSFER)), &got,
                        nullptr) ||
            got == 0) {
            return false;
        }
        bytes = bytes.subspan(got);
    }
    return true;
}

bool writeAll(int descriptor, std::span<const std::byte> bytes) {
    const HANDLE channel = handleOf(descriptor);
    while (!bytes.empty()) {
        DWORD put = 0;
        if (!::WriteFile(channel, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), LARGEST_TRANSFER)), &put,
                         nullptr) ||
            put == 0) {
            return false;
        }
        bytes = bytes.subspan(put);
    }
    return true;
}

}  // namespace preview
