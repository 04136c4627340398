#include "system/ProgramHandover.h"

#include "system/WindowsCommandLine.h"
#include "system/WindowsHandle.h"

#include <windows.h>

#include <system_error>

namespace sys {

namespace {

[[noreturn]] void fail(const std::filesystem::path& program) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                            "Cannot start " + program.string());
}

// A copy of one of this process's standard handles that the program may
// inherit; none where this process has none.
WindowsHandle inheritableCopy(DWORD which) {
    const HANDLE ours = ::GetStdHandle(which);
    HANDLE copy = nullptr;
    if (ours == nullptr || ours == INVALID_HANDLE_VALUE ||
        !::DuplicateHandle(::GetCurrentProcess(), ours, ::GetCurrentProcess(), &copy, 0, TRUE,
                           DUPLICATE_SAME_ACCESS)) {
        return WindowsHandle();
    }
    return WindowsHandle(copy);
}

// Ctrl+C and Ctrl+Break are the program's to act on: this process, which
// shares the console, only waits for it. (Ignoring them with a null handler
// would pass the ignoring on to the program.)
BOOL WINAPI letConsoleBreaksPass(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

}  // namespace

int handOverTo(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    WindowsHandle input = inheritableCopy(STD_INPUT_HANDLE);
    WindowsHandle output = inheritableCopy(STD_OUTPUT_HANDLE);
    WindowsHandle error = inheritableCopy(STD_ERROR_HANDLE);
    std::vector<HANDLE> inherited;
    for (const WindowsHandle* handle : {&input, &output, &error}) {
        if (*handle) {
            inherited.push_back(handle->get());
        }
    }

    // The program inherits these handles and no other of this process.
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> storage(size);
    const auto attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    if (!::InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
        fail(program);
    }
    struct AttributeListEnd {
        LPPROC_THREAD_ATTRIBUTE_LIST list;
        ~AttributeListEnd() { ::DeleteProcThreadAttributeList(list); }
    } attributeListEnd{attributes};
    if (!inherited.empty() &&
        !::UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                     inherited.size() * sizeof(HANDLE), nullptr, nullptr)) {
        fail(program);
    }
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input.get();
    startup.StartupInfo.hStdOutput = output.get();
    startup.StartupInfo.hStdError = error.get();
    startup.lpAttributeList = attributes;

    // A job that ends the program when this process ends, however it ends,
    // as if the two were one process. The program's own children break away
    // from it silently: they are the program's to look after (its render
    // worker is in a job of its own).
    WindowsHandle job(::CreateJobObjectW(nullptr, nullptr));
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags =
            JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK;
        if (!::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            job.reset();
        }
    }

    const std::wstring programName = program.wstring();
    std::wstring commandLine = windowsCommandLine(arguments);
    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that it cannot outlive this
    // process even if this one ends at once.
    if (!::CreateProcessW(programName.c_str(), commandLine.data(), nullptr, nullptr, !inherited.empty(),
                          CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT, nullptr,
                          nullptr, &startup.StartupInfo, &started)) {
        fail(program);
    }
    WindowsHandle process(started.hProcess);
    WindowsHandle thread(started.hThread);
    // Where the system refuses the job (this process may be in one that
    // allows no other), the program runs without it.
    if (job && !::AssignProcessToJobObject(job.get(), process.get())) {
        job.reset();
    }
    // This process no longer needs its copies; the program has its own.
    input.reset();
    output.reset();
    error.reset();
    ::SetConsoleCtrlHandler(letConsoleBreaksPass, TRUE);
    ::ResumeThread(thread.get());
    ::WaitForSingleObject(process.get(), INFINITE);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.get(), &exitCode);
    return static_cast<int>(exitCode);
}

}  // namespace sys
