#include "system/SameFile.h"

#include "system/Utf8Path.h"
#include "system/WindowsHandle.h"

#include <windows.h>

#include <optional>

namespace sys {

namespace {

// A file is its volume's serial number and its index on the volume.
struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
};

std::optional<FileIdentity> identityOf(const std::string& path) {
    // No access asked for: enough to read the file's information, and never
    // refused for a file that another program holds open. Backup semantics
    // opens folders too; the links on the way are followed.
    const WindowsHandle file(::CreateFileW(pathFromUtf8(path).c_str(), 0,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.get(), &information)) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    const std::optional<FileIdentity> first = identityOf(a);
    const std::optional<FileIdentity> second = identityOf(b);
    return first && second && first->volume == second->volume && first->indexHigh == second->indexHigh &&
           first->indexLow == second->indexLow;
}

}  // namespace sys
