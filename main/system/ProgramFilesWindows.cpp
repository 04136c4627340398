/*
 * Asks Windows for the executable's path and for the UTF-16 command line, which it splits and
 * converts to UTF-8.
 */
#include "system/ProgramFiles.h"

#include "system/Utf8Path.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <system_error>

namespace sys {

std::filesystem::path runningProgramFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                    "Cannot find the running program's file");
        }
        // A path that does not fit is cut off and the returned length equals the buffer's size, so
        // only a smaller length proves the path complete. The buffer grows from 260 to 520, 1040
        // and so on.
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path);
        }
        path.resize(path.size() * 2);
    }
}

std::vector<std::string> programArguments(int argc, char* argv[]) {
    int count = 0;
    // The pointers and their strings are one block, which a single LocalFree releases.
    const std::unique_ptr<wchar_t*, decltype(&::LocalFree)> arguments(
        ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
    if (!arguments) {
        // Not expected; the C runtime's split is better than none.
        return std::vector<std::string>(argv, argv + (argc > 0 ? argc : 0));
    }
    std::vector<std::string> utf8;
    for (int i = 0; i < count; ++i) {
        utf8.push_back(utf8FromPath(std::filesystem::path(arguments.get()[i])));
    }
    return utf8;
}

}  // namespace sys
