#pragma once

// A Windows HANDLE that closes itself: files, pipes, processes, events and
// job objects alike. Both of Windows' "no handle" values (nullptr, and
// INVALID_HANDLE_VALUE, which CreateFile returns) count as none. Windows
// only: included by the *Windows.cpp files alone.

#include <windows.h>

#include <utility>

namespace sys {

class WindowsHandle {
public:
    WindowsHandle() = default;
    explicit WindowsHandle(HANDLE handle) : handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~WindowsHandle() { reset(); }
    WindowsHandle(WindowsHandle&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    WindowsHandle& operator=(WindowsHandle&& other) noexcept {
        if (this != &other) {
            reset(std::exchange(other.handle, nullptr));
        }
        return *this;
    }
    WindowsHandle(const WindowsHandle&) = delete;
    WindowsHandle& operator=(const WindowsHandle&) = delete;

    HANDLE get() const { return handle; }
    explicit operator bool() const { return handle != nullptr; }
    // Gives the handle up without closing it.
    HANDLE release() { return std::exchange(handle, nullptr); }
    // Closes the handle held, if any, and holds `replacement` instead.
    void reset(HANDLE replacement = nullptr) {
        if (handle != nullptr) {
            ::CloseHandle(handle);
        }
        handle = replacement == INVALID_HANDLE_VALUE ? nullptr : replacement;
    }

private:
    HANDLE handle = nullptr;
};

}  // namespace sys
