// Test processes on Windows: programs started with CreateProcessW, their
// standard streams handed over as inheritable handles, their environment as
// a block of UTF-16 entries.

#include "tests/support/TestProcess.h"

#include "system/SystemErrorWindows.h"
#include "system/Utf8Path.h"
#include "system/WindowsCommandLine.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace test_process {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// What a killed program reports: what a POSIX shell reports for SIGKILL, so
// that tests read one status on every platform.
constexpr UINT KILLED = 128 + 9;

[[noreturn]] void throwLastError(const std::string& what) {
    throw std::system_error(sys::lastSystemError(), what);
}

// The handle the program gets for one standard stream, as `stream` says. A
// file opened for it is kept in `opened`; for a pipe, the program's end goes
// to `programEnd` and the test's end to `testEnd`.
HANDLE direct(DWORD standard, const Stream& stream, UniqueHandle& opened, sys::SystemFile& programEnd,
              sys::SystemFile& testEnd) {
    const bool reads = standard == STD_INPUT_HANDLE;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    switch (stream.kind) {
        case Stream::Kind::inherited:
            return ::GetStdHandle(standard);
        case Stream::Kind::nothing:
            opened.reset(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inheritable, OPEN_EXISTING, 0, nullptr));
            break;
        case Stream::Kind::file:
            opened.reset(::CreateFileW(stream.path.c_str(), reads ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ,
                                       &inheritable, reads ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
            break;
        case Stream::Kind::pipe: {
            sys::SystemFile::Pipe pipe = sys::SystemFile::createPipe();
            programEnd = std::move(reads ? pipe.readEnd : pipe.writeEnd);
            testEnd = std::move(reads ? pipe.writeEnd : pipe.readEnd);
            const HANDLE handle = handleOf(programEnd.nativeHandle());
            if (!::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
                throwLastError("Cannot hand a pipe to a program");
            }
            return handle;
        }
    }
    if (opened.get() == INVALID_HANDLE_VALUE) {
        throwLastError("Cannot open " + sys::utf8FromPath(stream.path.empty() ? "NUL" : stream.path));
    }
    return opened.get();
}

// This process's environment with `additions`, as CreateProcessW takes it:
// entries ended by a null character each, and by one more at the end.
std::wstring environmentBlockWith(const std::vector<std::string>& additions) {
    std::vector<std::string> inherited;
    const std::unique_ptr<wchar_t, decltype(&::FreeEnvironmentStringsW)> own(::GetEnvironmentStringsW(),
                                                                              &::FreeEnvironmentStringsW);
    for (const wchar_t* entry = own.get(); entry != nullptr && *entry != L'\0'; entry += wcslen(entry) + 1) {
        inherited.push_back(sys::utf8FromPath(entry));
    }
    std::wstring block;
    for (const std::string& entry : environmentWith(inherited, additions, NameCase::ignored)) {
        block += sys::pathFromUtf8(entry).wstring();
        block += L'\0';
    }
    block += L'\0';
    return block;
}

}  // namespace

bool waitUntilReadable(const sys::SystemFile& pipe, std::chrono::milliseconds wait) {
    // Anonymous pipes cannot be waited on: their content is looked at until
    // something is there or the wait is over.
    const auto handle = reinterpret_cast<HANDLE>(pipe.nativeHandle());
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(wait.count());
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) || available > 0) {
            return true;  // something to read, or an end or error for the read to tell
        }
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(5);
    }
}

std::optional<Process> Process::start(const Options& options) {
    if (options.arguments.empty()) {
        throw std::invalid_argument("a process needs at least the program's name");
    }
    if (options.ownProcessGroup) {
        throw std::invalid_argument("a process group of its own is not offered on Windows");
    }
    const std::wstring name = sys::pathFromUtf8(options.arguments.front()).wstring();
    std::wstring program(MAX_PATH, L'\0');
    const DWORD found = ::SearchPathW(nullptr, name.c_str(), L".exe", static_cast<DWORD>(program.size()),
                                      program.data(), nullptr);
    if (found == 0 || found >= program.size()) {
        return std::nullopt;
    }
    program.resize(found);
    std::wstring commandLine = sys::windowsCommandLine(options.arguments);
    std::wstring environment;
    DWORD flags = 0;
    if (!options.environment.empty()) {
        environment = environmentBlockWith(options.environment);
        flags |= CREATE_UNICODE_ENVIRONMENT;
    }

    Process process;
    UniqueHandle opened[3];
    sys::SystemFile programEnds[3];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = direct(STD_INPUT_HANDLE, options.input, opened[0], programEnds[0], process.inputPipe);
    startup.hStdOutput = direct(STD_OUTPUT_HANDLE, options.output, opened[1], programEnds[1], process.outputPipe);
    startup.hStdError = direct(STD_ERROR_HANDLE, options.errors, opened[2], programEnds[2], process.errorsPipe);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags,
                          environment.empty() ? nullptr : environment.data(), nullptr, &startup, &started)) {
        throwLastError("Cannot start " + options.arguments.front());
    }
    ::CloseHandle(started.hThread);
    process.handle = reinterpret_cast<std::intptr_t>(started.hProcess);
    process.processId = started.dwProcessId;
    return process;
}

bool Process::hasEnded(std::optional<std::chrono::milliseconds> wait) {
    if (exitStatus || handle == -1) {
        return true;
    }
    const DWORD milliseconds =
        wait ? static_cast<DWORD>(std::clamp<std::int64_t>(wait->count(), 0, INFINITE - 1)) : INFINITE;
    switch (::WaitForSingleObject(handleOf(handle), milliseconds)) {
        case WAIT_OBJECT_0: {
            DWORD code = 0;
            ::GetExitCodeProcess(handleOf(handle), &code);
            exitStatus = static_cast<int>(code);
            return true;
        }
        case WAIT_TIMEOUT:
            return false;
        default:
            throwLastError("Cannot wait for a program");
    }
}

void Process::kill() noexcept {
    if (handle != -1 && !exitStatus) {
        ::TerminateProcess(handleOf(handle), KILLED);
    }
}

void Process::release() noexcept {
    if (handle == -1) {
        return;
    }
    kill();
    ::WaitForSingleObject(handleOf(handle), INFINITE);
    ::CloseHandle(handleOf(handle));
    handle = -1;
}

}  // namespace test_process
