#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace sys {

// A file of the operating system, open for reading or for writing, closed
// when the object goes. Together with the free functions below, it is the one
// place where the engine calls the system for files: SystemFilePosix.cpp,
// and one file for each further platform.
//
// Failures are std::system_error, or a returned std::error_code, whose code
// is in std::generic_category (an errno value) on every platform, so that
// callers can compare it with std::errc and word it alike everywhere.
class SystemFile {
public:
    // No file.
    SystemFile() noexcept = default;
    // Closes the file; a failure to close is lost (use close() to see it).
    ~SystemFile();
    SystemFile(SystemFile&& other) noexcept;
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    // An existing file, for reading.
    static SystemFile openForReading(const std::filesystem::path& path);
    // A new file, for writing; fails with std::errc::file_exists when the
    // path exists already.
    static SystemFile createNew(const std::filesystem::path& path);
    // An existing file, for writing from its start; nothing is cut off.
    static SystemFile openForWriting(const std::filesystem::path& path);
    // The process's standard input; closing the object leaves it open.
    static SystemFile standardInput();

    // A pipe: what is written to `writeEnd` is read from `readEnd`. Neither
    // end is inherited by programs this process starts.
    struct Pipe;
    static Pipe createPipe();

    bool isOpen() const noexcept;
    // The platform's handle (a file descriptor, a HANDLE), for the system
    // calls of platform code; the object keeps it.
    std::intptr_t nativeHandle() const noexcept { return handle; }

    // Reads up to `length` bytes from the file's current position; 0 at its
    // end. Interrupted reads are retried.
    std::size_t read(void* buffer, std::size_t length);
    // Reads up to `length` bytes at `offset`, leaving the current position;
    // fewer only at the end of the file.
    std::size_t readAt(void* buffer, std::size_t length, std::int64_t offset);
    // The size the file has now.
    std::int64_t size();

    // Writes all `length` bytes at `offset`; the system's error when that
    // fails. Never throws, so that a writing thread can use it.
    std::error_code writeAt(const void* data, std::size_t length, std::int64_t offset) noexcept;
    // Asks the system to start writing the range to the disk now, without
    // waiting. Only a hint: syncToDisk makes the file durable and reports
    // any error.
    void startWriteBack(std::int64_t offset, std::size_t length) noexcept;
    // Returns once everything written is on the disk.
    void syncToDisk();
    // Gives the file the access permissions of `model` where it is a regular
    // file; nothing otherwise.
    void copyPermissionsFrom(const std::filesystem::path& model) noexcept;

    // Closes the file and reports a failure: some file systems report a
    // failed write only here.
    void close();

private:
    SystemFile(std::intptr_t handle, bool owned) noexcept : handle(handle), owned(owned) {}
    void release() noexcept;

    // The platform's handle of the open file (a file descriptor, a HANDLE);
    // -1 for none on every platform.
    std::intptr_t handle = -1;
    bool owned = false;
};

struct SystemFile::Pipe {
    SystemFile readEnd;
    SystemFile writeEnd;
};

// Whether this process may write `file`, an existing file, in place; the
// system's reason when it may not. A check ahead of the work, so that a
// removal fails before it reads anything: the writing itself still reports
// its own failures.
std::error_code checkFileWritable(const std::filesystem::path& file) noexcept;
// Whether this process may create and rename files in `folder`.
std::error_code checkFolderWritable(const std::filesystem::path& folder) noexcept;

// Puts the closed file `replacement` in the place of `target`, in one step,
// replacing `target` where it exists, and makes the change durable. Throws
// std::system_error when the file cannot be replaced, `replacement` then left
// where it is.
void replaceFile(const std::filesystem::path& replacement, const std::filesystem::path& target);

}  // namespace sys
