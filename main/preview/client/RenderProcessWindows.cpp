#include "preview/client/RenderProcess.h"

#include "system/Utf8Path.h"
#include "system/WindowsCommandLine.h"
#include "system/WindowsHandle.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace preview {

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

// The exit code of a worker that stop() had to kill, as a worker killed with
// SIGKILL reports on POSIX systems.
constexpr UINT KILLED_EXIT_CODE = 128 + 9;

// A pipe name no other pipe of this machine has.
std::wstring uniquePipeName() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    return L"\\\\.\\pipe\\page-removal-render-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(counter++) + L"-" + std::to_wstring(random());
}

// The two ends of the channel: the window's, for overlapped I/O (reads and
// writes that can wait with a deadline, which an anonymous pipe's cannot),
// and the worker's, plain and inheritable.
struct ChannelEnds {
    sys::WindowsHandle ours;
    sys::WindowsHandle theirs;
};

ChannelEnds createChannel() {
    const std::wstring name = uniquePipeName();
    ChannelEnds ends;
    // One instance, made here first: nobody else can have made a pipe of
    // this name, and nobody else can connect once the worker's end has.
    ends.ours = sys::WindowsHandle(::CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 64 * 1024, 64 * 1024, 0,
        nullptr));
    if (!ends.ours) {
        fail("Cannot set up the render worker's channel");
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    ends.theirs = sys::WindowsHandle(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, &inheritable,
                                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!ends.theirs) {
        fail("Cannot set up the render worker's channel");
    }
    // The worker's end is connected already: the call says so at once.
    OVERLAPPED connecting{};
    sys::WindowsHandle connected(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    connecting.hEvent = connected.get();
    if (!::ConnectNamedPipe(ends.ours.get(), &connecting) && ::GetLastError() != ERROR_PIPE_CONNECTED) {
        fail("Cannot set up the render worker's channel");
    }
    return ends;
}

// This process's standard error as an inheritable handle for the worker, or
// the null device when there is none to hand on.
sys::WindowsHandle errorOutputForWorker() {
    const HANDLE ours = ::GetStdHandle(STD_ERROR_HANDLE);
    HANDLE copy = nullptr;
    if (ours != nullptr && ours != INVALID_HANDLE_VALUE &&
        ::DuplicateHandle(::GetCurrentProcess(), ours, ::GetCurrentProcess(), &copy, 0, TRUE,
                          DUPLICATE_SAME_ACCESS)) {
        return sys::WindowsHandle(copy);
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return sys::WindowsHandle(::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                            OPEN_EXISTING, 0, nullptr));
}

// A job that kills its processes when its last handle closes: the worker
// goes with the window, however the window ends.
sys::WindowsHandle killOnCloseJob() {
    sys::WindowsHandle job(::CreateJobObjectW(nullptr, nullptr));
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            job.reset();
        }
    }
    return job;
}

// The attribute list of CreateProcess that hands the worker these handles
// and no other inheritable handle of this process.
class InheritedHandles {
public:
    explicit InheritedHandles(std::vector<HANDLE> handles) : handles(std::move(handles)) {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage.resize(size);
        list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
        if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) {
            fail("Cannot start the render worker");
        }
        if (!::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, this->handles.data(),
                                         this->handles.size() * sizeof(HANDLE), nullptr, nullptr)) {
            ::DeleteProcThreadAttributeList(list);
            fail("Cannot start the render worker");
        }
    }
    ~InheritedHandles() { ::DeleteProcThreadAttributeList(list); }
    InheritedHandles(const InheritedHandles&) = delete;
    InheritedHandles& operator=(const InheritedHandles&) = delete;
    LPPROC_THREAD_ATTRIBUTE_LIST get() const { return list; }

private:
    std::vector<HANDLE> handles;
    std::vector<unsigned char> storage;
    LPPROC_THREAD_ATTRIBUTE_LIST list = nullptr;
};

}  // namespace

struct RenderProcess::Platform {
    std::vector<std::string> command;
    sys::WindowsHandle process;
    sys::WindowsHandle job;
    sys::WindowsHandle channel;
    // Signalled when an overlapped read or write on the channel completes.
    sys::WindowsHandle ioDone{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // Set by cutShort to wake a wait in another thread.
    sys::WindowsHandle wakeUp{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    std::atomic<Clock::rep> cutOff{Clock::time_point::max().time_since_epoch().count()};

    Clock::time_point effectiveDeadline(Clock::time_point deadline) const {
        return std::min(deadline, Clock::time_point(Clock::duration(cutOff.load())));
    }

    // One overlapped transfer of up to `length` bytes: how many went, 0 when
    // the worker's end is gone, or -1 at the deadline.
    long long transfer(bool reading, void* bytes, std::size_t length, Clock::time_point deadline) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = ioDone.get();
        ::ResetEvent(ioDone.get());
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(length, 1 << 20));
        const BOOL started = reading ? ::ReadFile(channel.get(), bytes, asked, nullptr, &overlapped)
                                     : ::WriteFile(channel.get(), bytes, asked, nullptr, &overlapped);
        if (!started && ::GetLastError() != ERROR_IO_PENDING) {
            return 0;  // ERROR_BROKEN_PIPE, ERROR_NO_DATA: the worker ended
        }
        bool finished = started != FALSE;
        while (!finished) {
            const auto now = Clock::now();
            const auto until = effectiveDeadline(deadline);
            if (now >= until) {
                break;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            const HANDLE events[2] = {ioDone.get(), wakeUp.get()};
            const DWORD woken =
                ::WaitForMultipleObjects(2, events, FALSE, static_cast<DWORD>(std::min<long long>(left, 60'000)));
            finished = woken == WAIT_OBJECT_0;
            if (woken == WAIT_FAILED) {
                break;
            }
        }
        if (!finished) {
            // The transfer may still complete while it is cancelled; either
            // way it has ended once GetOverlappedResult returns.
            ::CancelIoEx(channel.get(), &overlapped);
        }
        DWORD done = 0;
        if (!::GetOverlappedResult(channel.get(), &overlapped, &done, TRUE)) {
            const DWORD error = ::GetLastError();
            return error == ERROR_OPERATION_ABORTED ? -1 : 0;
        }
        if (!finished && done == 0) {
            return -1;
        }
        // A pipe whose other end has gone reads nothing.
        return done;
    }

    Outcome transferAll(bool reading, std::byte* bytes, std::size_t length, Clock::time_point deadline) {
        if (!process) {
            return Outcome::ended;
        }
        while (length > 0) {
            const long long done = transfer(reading, bytes, length, deadline);
            if (done < 0) {
                return Outcome::timedOut;
            }
            if (done == 0) {
                return Outcome::ended;
            }
            bytes += done;
            length -= static_cast<std::size_t>(done);
        }
        return Outcome::done;
    }
};

RenderProcess::RenderProcess(std::vector<std::string> command) : platform(std::make_unique<Platform>()) {
    platform->command = std::move(command);
    if (!platform->ioDone || !platform->wakeUp) {
        fail("Cannot set up the render worker's channel");
    }
}

RenderProcess::~RenderProcess() {
    stop();
}

void RenderProcess::start() {
    stop();
    if (platform->command.empty()) {
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), "No render worker program");
    }
    ChannelEnds channel = createChannel();
    sys::WindowsHandle errorOutput = errorOutputForWorker();
    if (!errorOutput) {
        fail("Cannot start the render worker");
    }
    // Requests come in and answers go out on the worker's end of the pipe,
    // as its standard input and output; it inherits nothing else.
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = channel.theirs.get();
    startup.StartupInfo.hStdOutput = channel.theirs.get();
    startup.StartupInfo.hStdError = errorOutput.get();
    InheritedHandles inherited({channel.theirs.get(), errorOutput.get()});
    startup.lpAttributeList = inherited.get();

    const std::wstring program = sys::pathFromUtf8(platform->command.front()).wstring();
    std::wstring commandLine = sys::windowsCommandLine(platform->command);
    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that it cannot outlive the
    // window even if the window ends at once.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                          CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT, nullptr,
                          nullptr, &startup.StartupInfo, &started)) {
        fail("Cannot start the render worker");
    }
    sys::WindowsHandle process(started.hProcess);
    sys::WindowsHandle thread(started.hThread);
    // Without a job (a system that refuses one) the worker still ends when
    // its channel does.
    sys::WindowsHandle job = killOnCloseJob();
    if (job && !::AssignProcessToJobObject(job.get(), process.get())) {
        job.reset();
    }
    ::ResumeThread(thread.get());
    platform->process = std::move(process);
    platform->job = std::move(job);
    platform->channel = std::move(channel.ours);
}

bool RenderProcess::running() const {
    return static_cast<bool>(platform->process);
}

int RenderProcess::stop(Clock::duration grace) {
    platform->channel.reset();
    if (!platform->process) {
        return -1;
    }
    sys::WindowsHandle process = std::move(platform->process);
    sys::WindowsHandle job = std::move(platform->job);
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(std::max(grace, Clock::duration::zero()));
    if (::WaitForSingleObject(process.get(), static_cast<DWORD>(milliseconds.count())) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.get(), KILLED_EXIT_CODE);
        ::WaitForSingleObject(process.get(), INFINITE);
    }
    DWORD exitCode = 0;
    if (!::GetExitCodeProcess(process.get(), &exitCode)) {
        return -1;
    }
    // A crash ends a process with its exception's code (0xC0000005, ...),
    // negative as an int.
    return static_cast<int>(exitCode);
}

RenderProcess::Outcome RenderProcess::send(std::span<const std::byte> bytes, Clock::time_point deadline) {
    // WriteFile does not write through the pointer.
    return platform->transferAll(false, const_cast<std::byte*>(bytes.data()), bytes.size(), deadline);
}

RenderProcess::Outcome RenderProcess::receive(std::span<std::byte> bytes, Clock::time_point deadline) {
    return platform->transferAll(true, bytes.data(), bytes.size(), deadline);
}

void RenderProcess::cutShort(Clock::time_point moment) {
    const auto wanted = moment.time_since_epoch().count();
    auto current = platform->cutOff.load();
    while (wanted < current && !platform->cutOff.compare_exchange_weak(current, wanted)) {
    }
    ::SetEvent(platform->wakeUp.get());
}

void RenderProcess::clearCutOff() {
    platform->cutOff.store(Clock::time_point::max().time_since_epoch().count());
}

}  // namespace preview
