/*
 * Runs an external tool to its end: finds the executable, builds a command line from the
 * arguments, starts the process with its standard handles on NUL and waits without a time limit. A
 * tool that is not found gives nullopt; one that is found but does not start throws. The first
 * argument names the program, so the list must not be empty.
 */
#include "ProcessTestSupport.h"

#include "system/Utf8Path.h"
#include "system/WindowsCommandLine.h"

#include <windows.h>

#include <stdexcept>

namespace pdftest {


std::optional<int> runTool(const std::vector<std::string>& arguments) {
    const std::wstring name = sys::pathFromUtf8(arguments.front()).wstring();
    std::wstring program(MAX_PATH, L'\0');
    const DWORD found = ::SearchPathW(nullptr, name.c_str(), L".exe", static_cast<DWORD>(program.size()),
                                      program.data(), nullptr);
    // SearchPathW returns 0 when it finds nothing and the size it needs when the buffer is too
    // short; only a smaller value is a path's length.
    if (found == 0 || found >= program.size()) {
        return std::nullopt;
    }
    program.resize(found);
    std::wstring commandLine = sys::windowsCommandLine(arguments);
    // The child can use the NUL handle only if it is inheritable.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE nothing = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inheritable, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nothing;
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &startup, &process);
    ::CloseHandle(nothing);
    if (!started) {
        throw std::runtime_error("cannot start " + arguments.front());
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

}  // namespace pdftest
