// SystemFile on POSIX systems: file descriptors, positioned reads and writes.

#include "system/SystemFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace sys {

namespace {

// Reads errno, so it must run before any other call that could change it.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

[[noreturn]] void throwLastError(const char* what) {
    throw std::system_error(lastError(), what);
}

int descriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

}  // namespace

// A handle that is not owned, such as standard input, is only forgotten. The reset to -1 makes a
// second release do nothing.
void SystemFile::release() noexcept {
    if (handle >= 0 && owned) {
        ::close(descriptorOf(handle));
    }
    handle = -1;
    owned = false;
}

SystemFile SystemFile::openForReading(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throwLastError("open");
    }
    return SystemFile(descriptor, true);
}

SystemFile SystemFile::createNew(const std::filesystem::path& path) {
    // O_EXCL makes the test for an existing path and the creation one step, so two processes
    // cannot both create the file. The umask narrows 0666: with 022 the file gets 0644.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        throwLastError("create");
    }
    return SystemFile(descriptor, true);
}

SystemFile SystemFile::openForWriting(const std::filesystem::path& path) {
    // Without O_CREAT a missing file fails with ENOENT, and without O_TRUNC the old bytes stay
    // until they are overwritten.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throwLastError("open");
    }
    return SystemFile(descriptor, true);
}

SystemFile::Pipe SystemFile::createPipe() {
    int ends[2];
    // pipe2 sets close-on-exec as it creates the ends; setting it afterwards would leave a gap in
    // which another thread could start a program that inherits them.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throwLastError("pipe");
    }
    return {SystemFile(ends[0], true), SystemFile(ends[1], true)};
}

SystemFile SystemFile::standardInput() {
    return SystemFile(STDIN_FILENO, false);
}

bool SystemFile::isOpen() const noexcept {
    return handle >= 0;
}

std::size_t SystemFile::read(void* buffer, std::size_t length) {
    for (;;) {
        // One successful call is enough even if it brings fewer bytes than asked, as a pipe often
        // does; only a count of 0 means the end.
        const ssize_t count = ::read(descriptorOf(handle), buffer, length);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            throwLastError("read");
        }
    }
}

std::size_t SystemFile::readAt(void* buffer, std::size_t length, std::int64_t offset) {
    for (;;) {
        // pread takes the offset as an argument and does not touch the descriptor's position, so
        // nothing has to be restored afterwards.
        const ssize_t count = ::pread(descriptorOf(handle), buffer, length, static_cast<off_t>(offset));
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            throwLastError("read");
        }
    }
}

std::int64_t SystemFile::size() {
    struct stat status {};
    if (::fstat(descriptorOf(handle), &status) != 0) {
        throwLastError("stat");
    }
    return static_cast<std::int64_t>(status.st_size);
}

std::error_code SystemFile::writeAt(const void* data, std::size_t length, std::int64_t offset) noexcept {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // pwrite may take only part of the data, so the loop goes on from where it stopped: if 4 of 10
    // bytes at offset 100 are written, the next call gets 6 bytes at 104. A length of 0 succeeds
    // without a call.
    while (length > 0) {
        const ssize_t written = ::pwrite(descriptorOf(handle), bytes, length, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        // Without progress the loop would never end, so this counts as an error.
        if (written == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
        offset += written;
    }
    return {};
}

void SystemFile::startWriteBack([[maybe_unused]] std::int64_t offset, [[maybe_unused]] std::size_t length) noexcept {
#if defined(__linux__)
    ::sync_file_range(descriptorOf(handle), static_cast<off_t>(offset), static_cast<off_t>(length),
                      SYNC_FILE_RANGE_WRITE);
#endif
}

void SystemFile::syncToDisk() {
    if (::fsync(descriptorOf(handle)) != 0) {
        throwLastError("fsync");
    }
}

void SystemFile::copyPermissionsFrom(const std::filesystem::path& model) noexcept {
    struct stat status {};
    // The mask strips the file type and keeps the permission bits: 0100640 becomes 0640. Unlike
    // the mode given to open, fchmod's is not narrowed by the umask.
    if (::stat(model.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        ::fchmod(descriptorOf(handle), status.st_mode & 07777);
    }
}

void SystemFile::close() {
    // The object forgets the descriptor before closing it. If close fails and throws, the
    // destructor then does not close the same number again, which might by then belong to another
    // file.
    const int descriptor = descriptorOf(handle);
    const bool closing = owned;
    handle = -1;
    owned = false;
    if (closing && ::close(descriptor) != 0) {
        throwLastError("close");
    }
}

std::error_code checkFileWritable(const std::filesystem::path& file) noexcept {
    return ::access(file.c_str(), W_OK) == 0 ? std::error_code() : lastError();
}

std::error_code checkFolderWritable(const std::filesystem::path& folder) noexcept {
    // Adding or renaming an entry needs search permission on the folder as well as write
    // permission.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? std::error_code() : lastError();
}

void replaceFile(const std::filesystem::path& replacement, const std::filesystem::path& target) {
    // rename swaps the name in one step but works only within one file system; across two it fails
    // with EXDEV and both files stay as they were.
    if (::rename(replacement.c_str(), target.c_str()) != 0) {
        throwLastError("rename");
    }
    // Make the rename itself durable; the file is complete either way.
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // The new name is recorded in the folder, so the folder is what gets synced; a bare "out.pdf"
    // has no parent path and uses ".". Failures from here on are ignored, because the rename has
    // already happened and an exception would tell the caller that `replacement` is still there.
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

}  // namespace sys
