// Child processes on Windows: started with CreateProcessW, their standard
// streams handed over as inheritable copies of handles (the only handles
// they inherit), their environment as a block of UTF-16 entries, their group
// a job object.

#include "system/ChildProcess.h"

#include "system/ChildEnvironment.h"
#include "system/SystemErrorWindows.h"
#include "system/Utf8Path.h"
#include "system/WindowsCommandLine.h"
#include "system/WindowsHandle.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace sys {

namespace {

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t valueOf(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// What a killed program reports: what a POSIX shell reports for SIGKILL, so
// that callers read one status on every platform.
constexpr UINT KILLED = 128 + 9;

// An inheritable copy of `handle`; none when it cannot be had.
WindowsHandle inheritableCopy(HANDLE handle) {
    HANDLE copy = nullptr;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        !::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, TRUE,
                           DUPLICATE_SAME_ACCESS)) {
        return WindowsHandle();
    }
    return WindowsHandle(copy);
}

WindowsHandle nullDevice() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return WindowsHandle(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inheritable, OPEN_EXISTING, 0, nullptr));
}

// The inheritable handle the child gets for one standard stream, as
// `stream` says, into `childEnd` (closed once the child has started); for
// a pipe, this process's end goes to `ours`. The system's reason when it
// cannot be had.
std::error_code direct(DWORD standard, const ChildStream& stream, WindowsHandle& childEnd, SystemFile& ours) {
    const bool reads = standard == STD_INPUT_HANDLE;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    switch (stream.kind) {
        case ChildStream::Kind::inherited:
            childEnd = inheritableCopy(::GetStdHandle(standard));
            if (!childEnd) {
                childEnd = nullDevice();  // this process has none to hand on
            }
            break;
        case ChildStream::Kind::nothing:
            childEnd = nullDevice();
            break;
        case ChildStream::Kind::file:
            childEnd = WindowsHandle(::CreateFileW(stream.path.c_str(), reads ? GENERIC_READ : GENERIC_WRITE,
                                                   FILE_SHARE_READ, &inheritable,
                                                   reads ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                                   nullptr));
            break;
        case ChildStream::Kind::pipe: {
            SystemFile::Pipe pipe = SystemFile::createPipe();
            const SystemFile end = std::move(reads ? pipe.readEnd : pipe.writeEnd);
            ours = std::move(reads ? pipe.writeEnd : pipe.readEnd);
            childEnd = inheritableCopy(handleOf(end.nativeHandle()));
            break;
        }
        case ChildStream::Kind::handle:
            childEnd = inheritableCopy(handleOf(stream.nativeHandle));
            break;
    }
    return childEnd ? std::error_code() : lastSystemError();
}

// This process's environment with `additions`, as CreateProcessW takes it:
// entries ended by a null character each, and by one more at the end.
std::wstring environmentBlockWith(const std::vector<std::string>& additions) {
    std::vector<std::string> inherited;
    const std::unique_ptr<wchar_t, decltype(&::FreeEnvironmentStringsW)> own(::GetEnvironmentStringsW(),
                                                                              &::FreeEnvironmentStringsW);
    for (const wchar_t* entry = own.get(); entry != nullptr && *entry != L'\0'; entry += wcslen(entry) + 1) {
        inherited.push_back(utf8FromPath(entry));
    }
    std::wstring block;
    for (const std::string& entry : environmentWith(inherited, additions, NameCase::ignored)) {
        block += pathFromUtf8(entry).wstring();
        block += L'\0';
    }
    block += L'\0';
    return block;
}

// The attribute list of CreateProcessW that hands the child these handles
// and no other inheritable handle of this process.
class InheritedHandles {
public:
    explicit InheritedHandles(std::vector<HANDLE> handles) : handles(std::move(handles)) {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage.resize(size);
        const auto attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
        if (!::InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
            return;
        }
        list = attributes;
        if (!::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, this->handles.data(),
                                         this->handles.size() * sizeof(HANDLE), nullptr, nullptr)) {
            ::DeleteProcThreadAttributeList(list);
            list = nullptr;
        }
    }
    ~InheritedHandles() {
        if (list != nullptr) {
            ::DeleteProcThreadAttributeList(list);
        }
    }
    InheritedHandles(const InheritedHandles&) = delete;
    InheritedHandles& operator=(const InheritedHandles&) = delete;
    // None when the system refused the list.
    LPPROC_THREAD_ATTRIBUTE_LIST get() const { return list; }

private:
    std::vector<HANDLE> handles;
    std::vector<unsigned char> storage;
    LPPROC_THREAD_ATTRIBUTE_LIST list = nullptr;
};

// A job that ends its processes when its last handle closes; none where the
// system refuses one.
WindowsHandle groupJob(bool holdsTheChildAlone) {
    WindowsHandle job(::CreateJobObjectW(nullptr, nullptr));
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags =
            JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | (holdsTheChildAlone ? JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK : 0);
        if (!::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            job.reset();
        }
    }
    return job;
}

ProcessFailure cannotStart(std::error_code reason) {
    return {reason == std::errc::no_such_file_or_directory ? ProcessFailure::Kind::notFound
                                                            : ProcessFailure::Kind::cannotStart,
            reason};
}

}  // namespace

std::variant<ChildProcess, ProcessFailure> ChildProcess::start(const ChildOptions& options) {
    if (options.arguments.empty()) {
        return ProcessFailure{ProcessFailure::Kind::notFound, std::make_error_code(std::errc::invalid_argument)};
    }
    std::wstring program =
        options.program.empty() ? pathFromUtf8(options.arguments.front()).wstring() : options.program.wstring();
    if (options.searchPath) {
        std::wstring found(MAX_PATH, L'\0');
        const DWORD length = ::SearchPathW(nullptr, program.c_str(), L".exe", static_cast<DWORD>(found.size()),
                                           found.data(), nullptr);
        if (length == 0 || length >= found.size()) {
            return ProcessFailure{ProcessFailure::Kind::notFound,
                                  std::make_error_code(std::errc::no_such_file_or_directory)};
        }
        found.resize(length);
        program = std::move(found);
    }
    std::wstring commandLine = windowsCommandLine(options.arguments);
    std::wstring environment;
    if (!options.environment.empty()) {
        environment = environmentBlockWith(options.environment);
    }

    ChildProcess child;
    WindowsHandle childEnds[3];
    const std::pair<DWORD, const ChildStream*> streams[] = {{STD_INPUT_HANDLE, &options.input},
                                                            {STD_OUTPUT_HANDLE, &options.output},
                                                            {STD_ERROR_HANDLE, &options.errors}};
    SystemFile* const ours[] = {&child.inputPipe, &child.outputPipe, &child.errorsPipe};
    for (std::size_t i = 0; i < std::size(streams); ++i) {
        if (const std::error_code failed = direct(streams[i].first, *streams[i].second, childEnds[i], *ours[i])) {
            return ProcessFailure{ProcessFailure::Kind::cannotStart, failed};
        }
    }
    const InheritedHandles inherited({childEnds[0].get(), childEnds[1].get(), childEnds[2].get()});
    if (!inherited.get()) {
        return ProcessFailure{ProcessFailure::Kind::cannotStart, lastSystemError()};
    }
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = childEnds[0].get();
    startup.StartupInfo.hStdOutput = childEnds[1].get();
    startup.StartupInfo.hStdError = childEnds[2].get();
    startup.lpAttributeList = inherited.get();

    WindowsHandle job = options.ownGroup ? groupJob(options.groupHoldsTheChildAlone) : WindowsHandle();
    PROCESS_INFORMATION started{};
    // In a group, suspended until it is in the job, so that it cannot
    // outlive this process even if this one ends at once.
    const DWORD flags = EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT | (job ? CREATE_SUSPENDED : 0);
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags,
                          environment.empty() ? nullptr : environment.data(), nullptr, &startup.StartupInfo,
                          &started)) {
        return cannotStart(lastSystemError());
    }
    child.process = valueOf(started.hProcess);
    child.processId = started.dwProcessId;
    const WindowsHandle thread(started.hThread);
    if (job) {
        // Where the system refuses the job (this process may be in one that
        // allows no other), the program runs without it.
        if (::AssignProcessToJobObject(job.get(), started.hProcess)) {
            child.group = valueOf(job.release());
        }
        ::ResumeThread(thread.get());
    }
    return child;
}

bool ChildProcess::hasEnded(std::optional<Clock::time_point> deadline) {
    if (exitStatus || process == -1) {
        return true;
    }
    DWORD milliseconds = INFINITE;
    if (deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
        milliseconds = static_cast<DWORD>(std::clamp<long long>(left, 0, INFINITE - 1));
    }
    if (::WaitForSingleObject(handleOf(process), milliseconds) != WAIT_OBJECT_0) {
        return false;
    }
    DWORD code = 0;
    // A crash ends a process with its exception's code (0xC0000005, ...),
    // negative as an int.
    exitStatus = ::GetExitCodeProcess(handleOf(process), &code) ? static_cast<int>(code) : -1;
    return true;
}

void ChildProcess::kill() noexcept {
    if (process == -1) {
        return;
    }
    if (group != -1) {
        ::TerminateJobObject(handleOf(group), KILLED);
    } else if (!exitStatus) {
        ::TerminateProcess(handleOf(process), KILLED);
    }
}

void ChildProcess::release() noexcept {
    if (process == -1) {
        return;
    }
    kill();
    ::WaitForSingleObject(handleOf(process), INFINITE);
    ::CloseHandle(handleOf(process));
    process = -1;
    if (group != -1) {
        ::CloseHandle(handleOf(group));
        group = -1;
    }
}

std::optional<std::size_t> ChildProcess::readOutput(std::span<char> buffer, Clock::time_point deadline) {
    if (!outputPipe.isOpen()) {
        return 0;
    }
    // Anonymous pipes cannot be waited on: their content is looked at until
    // something is there or the deadline has passed.
    for (;;) {
        DWORD available = 0;
        if (!::PeekNamedPipe(handleOf(outputPipe.nativeHandle()), nullptr, 0, nullptr, &available, nullptr) ||
            available > 0) {
            break;  // something to read, or an end or error for the read to tell
        }
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
        ::Sleep(5);
    }
    return outputPipe.read(buffer.data(), buffer.size());
}

}  // namespace sys
