// On Windows a file that some process maps cannot be replaced, renamed over
// or cut short while the mapping lasts, and the file the worker renders is
// often the one the window's removal replaces (an output written over its
// input), or one that another program saves anew. So the worker does not
// map it: it reads it once, whole, into memory of its own, read-only from
// then on, and lets the file go at once. The memory is the size of the file.

#include "system/MappedFile.h"

#include "system/Utf8Path.h"
#include "system/WindowsHandle.h"

#include <windows.h>

#include <limits>
#include <utility>

namespace sys {

namespace {

bool readWhole(HANDLE file, char* bytes, std::size_t length) {
    while (length > 0) {
        DWORD got = 0;
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(length, std::size_t{1} << 30));
        if (!::ReadFile(file, bytes, asked, &got, nullptr) || got == 0) {
            return false;
        }
        bytes += got;
        length -= got;
    }
    return true;
}

}  // namespace

std::optional<MappedFile> MappedFile::map(const std::string& path) {
    const WindowsHandle file(::CreateFileW(pathFromUtf8(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size{};
    // A pipe or a device is left to the library's own reading.
    if (!file || ::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        static_cast<unsigned long long>(size.QuadPart) > std::numeric_limits<std::size_t>::max()) {
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(size.QuadPart);
    auto* bytes = static_cast<char*>(::VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (bytes == nullptr) {
        return std::nullopt;
    }
    DWORD previous = 0;
    if (!readWhole(file.get(), bytes, length) || !::VirtualProtect(bytes, length, PAGE_READONLY, &previous)) {
        ::VirtualFree(bytes, 0, MEM_RELEASE);
        return std::nullopt;
    }
    return MappedFile(bytes, length);
}

void MappedFile::release() noexcept {
    if (bytes != nullptr) {
        ::VirtualFree(const_cast<char*>(bytes), 0, MEM_RELEASE);
        bytes = nullptr;
        length = 0;
    }
}

}  // namespace sys
