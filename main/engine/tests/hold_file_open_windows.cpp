// Holds a file open as another program (a PDF viewer) would, for the tests
// of an output that is in use:
//   hold_file_open_windows FILE SHARING
// SHARING is what the file is shared for: "read", "read-write" or
// "read-write-delete". Prints "open" once the file is open, then keeps it open
// until its standard input ends.

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

int main() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) {
        std::fputs("usage: hold_file_open_windows FILE read|read-write|read-write-delete\n", stderr);
        return 2;
    }
    const std::wstring sharing = arguments[2];
    DWORD share = FILE_SHARE_READ;
    if (sharing == L"read-write") {
        share |= FILE_SHARE_WRITE;
    } else if (sharing == L"read-write-delete") {
        share |= FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    }
    const HANDLE file =
        ::CreateFileW(arguments[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("failed %lu\n", ::GetLastError());
        return 1;
    }
    std::puts("open");
    std::fflush(stdout);
    char ignored[64];
    DWORD got = 0;
    while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), ignored, sizeof ignored, &got, nullptr) && got > 0) {
    }
    ::CloseHandle(file);
    ::LocalFree(arguments);
    return 0;
}
