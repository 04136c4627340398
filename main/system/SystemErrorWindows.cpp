/*
 * Translates Windows error numbers into errno values through a single switch that folds several
 * system codes into one std::errc value. lastSystemError feeds it the calling thread's latest
 * error, while callers that had to inspect the raw code first pass their saved copy to
 * errorCodeFromWindows directly. Nothing is stored here and nothing throws, so both functions can
 * be used on noexcept paths.
 */
#include "system/SystemErrorWindows.h"

#include <windows.h>

#include <cerrno>

namespace sys {

std::error_code errorCodeFromWindows(unsigned long windowsError) noexcept {
    // Stays in force for a code that no case names: ERROR_CRC, for one, comes out as io_error.
    std::errc error = std::errc::io_error;
    switch (windowsError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
        error = std::errc::no_such_file_or_directory;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_ACCESS:
    case ERROR_PRIVILEGE_NOT_HELD:
        error = std::errc::permission_denied;
        break;
    // Another program has the file open and shares it for less than what
    // was asked (a PDF viewer often lets others only read what it shows).
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        // replaceFile and checkFileWritable rely on this value to tell a file held by another
        // program from one whose access is denied.
        error = std::errc::device_or_resource_busy;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        error = std::errc::file_exists;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        error = std::errc::no_space_on_device;
        break;
    case ERROR_FILE_TOO_LARGE:
        error = std::errc::file_too_large;
        break;
    case ERROR_WRITE_PROTECT:
        error = std::errc::read_only_file_system;
        break;
    case ERROR_DIRECTORY:
        error = std::errc::not_a_directory;
        break;
    case ERROR_DIR_NOT_EMPTY:
        error = std::errc::directory_not_empty;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
        error = std::errc::filename_too_long;
        break;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
    case ERROR_NEGATIVE_SEEK:
        error = std::errc::invalid_argument;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        error = std::errc::not_enough_memory;
        break;
    case ERROR_INVALID_HANDLE:
        error = std::errc::bad_file_descriptor;
        break;
    // SystemFile::read tests for ERROR_BROKEN_PIPE before translating, since to a reader it means
    // the end of the data, not a failure.
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        error = std::errc::broken_pipe;
        break;
    case ERROR_TOO_MANY_OPEN_FILES:
        error = std::errc::too_many_files_open;
        break;
    case ERROR_NOT_SAME_DEVICE:
        error = std::errc::cross_device_link;
        break;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        error = std::errc::operation_not_supported;
        break;
    default:
        break;
    }
    return std::make_error_code(error);
}

std::error_code lastSystemError() noexcept {
    // Call this straight after the failed call, as a later system call on the same thread may
    // overwrite the value.
    return errorCodeFromWindows(::GetLastError());
}

}  // namespace sys
