// sameFile on Windows: the volume serial number and the file index of an
// open handle (names cannot be compared: case, short 8.3 names, links and
// mapped drives give one file many).

#include "system/SameFile.h"

#include "system/WindowsHandle.h"

#include <windows.h>

#include <optional>

namespace sys {

namespace {

struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    // No access is asked beyond the attributes, and every sharing allowed, so
    // that a file another program has open is looked at all the same;
    // FILE_FLAG_BACKUP_SEMANTICS opens folders too. Links are followed.
    const WindowsHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.get(), &information)) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

}  // namespace

bool sameFile(const std::filesystem::path& one, const std::filesystem::path& other) noexcept {
    try {
        const std::optional<FileIdentity> oneIdentity = identityOf(one);
        return oneIdentity && oneIdentity == identityOf(other);
    } catch (...) {
        // A path that cannot be converted names no file that can be compared.
        return false;
    }
}

}  // namespace sys
