// SystemFile on Windows: file HANDLEs opened by their UTF-16 names, reads and
// writes at offsets, and the system's errors as errno values
// (SystemErrorWindows.h).

#include "system/SystemFile.h"

#include "system/SystemErrorWindows.h"
#include "system/WindowsHandle.h"

#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

namespace sys {

namespace {

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t valueOf(HANDLE handle) {
    // INVALID_HANDLE_VALUE is -1, SystemFile's "no file".
    return handle == nullptr ? -1 : reinterpret_cast<std::intptr_t>(handle);
}

[[noreturn]] void throwLastError(const char* what) {
    throw std::system_error(lastSystemError(), what);
}

// Others may go on reading, writing, renaming and deleting a file this
// program has open, as on POSIX systems: the output's temporary file is
// renamed, and an input may be replaced by its own output, while open.
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The largest amount one ReadFile or WriteFile call is given.
constexpr std::size_t LARGEST_TRANSFER = std::size_t{1} << 30;

OVERLAPPED overlappedAt(std::int64_t offset) {
    OVERLAPPED overlapped{};
    overlapped.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
    overlapped.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return overlapped;
}

bool isFolder(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE openExisting(const std::filesystem::path& path, DWORD access) {
    return ::CreateFileW(path.c_str(), access, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Where the file pointer of a handle opened without FILE_FLAG_OVERLAPPED is.
// The error of a failed read of `file`: a folder's is "is a directory", as
// on POSIX systems.
[[noreturn]] void throwReadFailure(HANDLE file, DWORD error) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file, &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw std::system_error(std::make_error_code(std::errc::is_a_directory), "read");
    }
    throw std::system_error(errorCodeFromWindows(error), "read");
}

std::int64_t filePointer(HANDLE file) {
    LARGE_INTEGER position{};
    const LARGE_INTEGER none{};
    return ::SetFilePointerEx(file, none, &position, FILE_CURRENT) ? position.QuadPart : -1;
}

void setFilePointer(HANDLE file, std::int64_t position) {
    if (position >= 0) {
        LARGE_INTEGER to{};
        to.QuadPart = position;
        ::SetFilePointerEx(file, to, nullptr, FILE_BEGIN);
    }
}

}  // namespace

void SystemFile::release() noexcept {
    if (handle != -1 && owned) {
        ::CloseHandle(handleOf(handle));
    }
    handle = -1;
    owned = false;
}

SystemFile SystemFile::openForReading(const std::filesystem::path& path) {
    HANDLE file = openExisting(path, GENERIC_READ);
    // Windows opens a folder only when asked to open one; then, as on POSIX
    // systems, it opens, and reading it fails (readFailure).
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED && isFolder(path)) {
        file = ::CreateFileW(path.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) {
        throwLastError("open");
    }
    return SystemFile(valueOf(file), true);
}

SystemFile SystemFile::createNew(const std::filesystem::path& path) {
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throwLastError("create");
    }
    return SystemFile(valueOf(file), true);
}

SystemFile SystemFile::openForWriting(const std::filesystem::path& path) {
    const HANDLE file = openExisting(path, GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) {
        throwLastError("open");
    }
    return SystemFile(valueOf(file), true);
}

SystemFile::Pipe SystemFile::createPipe() {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    // No security attributes: neither end is inherited.
    if (!::CreatePipe(&readEnd, &writeEnd, nullptr, 0)) {
        throwLastError("pipe");
    }
    return {SystemFile(valueOf(readEnd), true), SystemFile(valueOf(writeEnd), true)};
}

SystemFile SystemFile::standardInput() {
    return SystemFile(valueOf(::GetStdHandle(STD_INPUT_HANDLE)), false);
}

bool SystemFile::isOpen() const noexcept {
    return handle != -1;
}

std::size_t SystemFile::read(void* buffer, std::size_t length) {
    DWORD got = 0;
    if (!::ReadFile(handleOf(handle), buffer, static_cast<DWORD>(std::min(length, LARGEST_TRANSFER)), &got, nullptr)) {
        const DWORD error = ::GetLastError();
        // The writing end of a pipe is closed: its end.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            return 0;
        }
        throwReadFailure(handleOf(handle), error);
    }
    return got;
}

std::size_t SystemFile::readAt(void* buffer, std::size_t length, std::int64_t offset) {
    const HANDLE file = handleOf(handle);
    // A read at an offset moves the file pointer of a handle opened for
    // plain (not overlapped) reads: put it back.
    const std::int64_t position = filePointer(file);
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        OVERLAPPED at = overlappedAt(offset + static_cast<std::int64_t>(done));
        DWORD got = 0;
        if (!::ReadFile(file, bytes + done, static_cast<DWORD>(std::min(length - done, LARGEST_TRANSFER)), &got, &at)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF) {
                break;
            }
            setFilePointer(file, position);
            throwReadFailure(file, error);
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    setFilePointer(file, position);
    return done;
}

std::int64_t SystemFile::size() {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handleOf(handle), &size)) {
        throwLastError("stat");
    }
    return size.QuadPart;
}

std::error_code SystemFile::writeAt(const void* data, std::size_t length, std::int64_t offset) noexcept {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (length > 0) {
        OVERLAPPED at = overlappedAt(offset);
        DWORD written = 0;
        if (!::WriteFile(handleOf(handle), bytes, static_cast<DWORD>(std::min(length, LARGEST_TRANSFER)), &written,
                         &at)) {
            return lastSystemError();
        }
        if (written == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        bytes += written;
        length -= written;
        offset += written;
    }
    return {};
}

// Windows has no call that starts writing a range back without waiting: its
// cache writes on its own, and syncToDisk waits for it.
// Windows has no call that starts writing a range to the disk without
// waiting for it: FlushFileBuffers and write-through writes wait, and each
// also empties the disk's own cache, which done every few megabytes costs
// more than it saves. The cache manager's lazy writer starts on dirty pages
// by itself about a second after they are written.
void SystemFile::startWriteBack(std::int64_t, std::size_t) noexcept {}

void SystemFile::syncToDisk() {
    if (!::FlushFileBuffers(handleOf(handle))) {
        throwLastError("FlushFileBuffers");
    }
}

// Windows keeps access rights in the folder's inherited rules, which a new
// file in the same folder gets anyway; what a file has of its own are its
// attributes. Read-only is not among them: a read-only file is refused
// before anything is written (checkFileWritable).
void SystemFile::copyPermissionsFrom(const std::filesystem::path& model) noexcept {
    const DWORD attributes = ::GetFileAttributesW(model.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return;
    }
    const DWORD kept =
        attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    FILE_BASIC_INFO information{};  // times of 0: left as they are
    information.FileAttributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
    ::SetFileInformationByHandle(handleOf(handle), FileBasicInfo, &information, sizeof information);
}

void SystemFile::close() {
    const HANDLE file = handleOf(handle);
    const bool closing = owned;
    handle = -1;
    owned = false;
    if (closing && !::CloseHandle(file)) {
        throwLastError("close");
    }
}

// Replacing a file needs it opened for writing and deleting by nobody who
// refuses to share that: the file's access rules and a program that holds it
// open (EBUSY) show here. The read-only attribute is asked for by itself
// too: a file system that keeps it as a POSIX mode lets an administrator
// (Wine run as root) open such a file for writing, where Windows would not.
std::error_code checkFileWritable(const std::filesystem::path& file) noexcept {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return std::make_error_code(std::errc::permission_denied);
    }
    const WindowsHandle opened(openExisting(file, GENERIC_WRITE | DELETE));
    if (!opened) {
        return lastSystemError();
    }
    return {};
}

// Whether a file can be made in the folder, asked of the folder itself: a
// file that goes again when it is closed.
std::error_code checkFolderWritable(const std::filesystem::path& folder) noexcept {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = L"~page-removal-check-" + std::to_wstring(random()) + L".tmp";
        const WindowsHandle probe(::CreateFileW((folder / name).c_str(), GENERIC_WRITE, SHARE_ALL, nullptr,
                                                CREATE_NEW,
                                                FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN |
                                                    FILE_FLAG_DELETE_ON_CLOSE,
                                                nullptr));
        if (probe) {
            return {};
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            return errorCodeFromWindows(error);
        }
    }
    return std::make_error_code(std::errc::file_exists);
}

void replaceFile(const std::filesystem::path& replacement, const std::filesystem::path& target) {
    // One rename, written through to the disk before the call returns.
    if (::MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return;
    }
    const DWORD error = ::GetLastError();
    // Windows refuses to rename over a file that another program has open
    // with "access denied", even when that program shares it for deleting.
    // Access it was: the file may be written and deleted by this program
    // (checkFileWritable), so another program holds it.
    if (error == ERROR_ACCESS_DENIED) {
        const std::error_code writable = checkFileWritable(target);
        if (!writable || writable == std::errc::device_or_resource_busy) {
            throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy), "rename");
        }
    }
    throw std::system_error(errorCodeFromWindows(error), "rename");
}

}  // namespace sys
