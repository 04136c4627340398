// The channel to a render worker on Windows: a named pipe of one instance,
// whose window's end reads and writes overlapped, so that a wait can end at
// a deadline or when cutShort wakes it from another thread.

#include "preview/client/RenderChannel.h"

#include "system/SystemErrorWindows.h"
#include "system/WindowsHandle.h"

#include <windows.h>

#include <algorithm>
#include <random>
#include <string>

namespace preview {

namespace {

// A pipe name no other pipe of this machine has.
std::wstring uniquePipeName() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    return L"\\\\.\\pipe\\page-removal-render-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(counter++) + L"-" + std::to_wstring(random());
}

}  // namespace

struct RenderChannel::Ends {
    sys::WindowsHandle ours;
    sys::WindowsHandle theirs;
    // Signalled when an overlapped read or write on the channel completes.
    sys::WindowsHandle ioDone{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // Set by cutShort to wake a wait in another thread; made once, so that
    // any thread may set it.
    sys::WindowsHandle wakeUp{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    std::error_code eventsMissing = ioDone && wakeUp ? std::error_code() : sys::lastSystemError();

    // One overlapped transfer of up to `length` bytes: how many went, 0 when
    // the worker's end is gone, or -1 at the deadline (or the channel's
    // cut-off, looked at again whenever it is woken).
    long long transfer(bool reading, void* bytes, std::size_t length, Clock::time_point deadline,
                       const RenderChannel& channel) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = ioDone.get();
        ::ResetEvent(ioDone.get());
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(length, 1 << 20));
        const BOOL started = reading ? ::ReadFile(ours.get(), bytes, asked, nullptr, &overlapped)
                                     : ::WriteFile(ours.get(), bytes, asked, nullptr, &overlapped);
        if (!started && ::GetLastError() != ERROR_IO_PENDING) {
            return 0;  // ERROR_BROKEN_PIPE, ERROR_NO_DATA: the worker ended
        }
        bool finished = started != FALSE;
        while (!finished) {
            const auto now = Clock::now();
            const auto until = channel.effectiveDeadline(deadline);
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
            ::CancelIoEx(ours.get(), &overlapped);
        }
        DWORD done = 0;
        if (!::GetOverlappedResult(ours.get(), &overlapped, &done, TRUE)) {
            const DWORD error = ::GetLastError();
            return error == ERROR_OPERATION_ABORTED ? -1 : 0;
        }
        if (!finished && done == 0) {
            return -1;
        }
        // A pipe whose other end has gone reads nothing.
        return done;
    }

    Outcome transferAll(bool reading, std::byte* bytes, std::size_t length, Clock::time_point deadline,
                        const RenderChannel& channel) {
        if (!ours) {
            return Outcome::ended;
        }
        while (length > 0) {
            const long long done = transfer(reading, bytes, length, deadline, channel);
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

RenderChannel::RenderChannel() : ends(std::make_unique<Ends>()) {}

RenderChannel::~RenderChannel() = default;

std::error_code RenderChannel::open() {
    close();
    if (ends->eventsMissing) {
        return ends->eventsMissing;
    }
    const std::wstring name = uniquePipeName();
    // One instance, made here first: nobody else can have made a pipe of
    // this name, and nobody else can connect once the worker's end has.
    sys::WindowsHandle ours(::CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 64 * 1024, 64 * 1024, 0,
        nullptr));
    if (!ours) {
        return sys::lastSystemError();
    }
    // The worker's end, plain (the worker reads and writes it blocking); the
    // worker gets a copy of it (system/ChildProcess.h).
    sys::WindowsHandle theirs(
        ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                      nullptr));
    if (!theirs) {
        return sys::lastSystemError();
    }
    // The worker's end is connected already: the call says so at once.
    OVERLAPPED connecting{};
    const sys::WindowsHandle connected(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    connecting.hEvent = connected.get();
    if (!::ConnectNamedPipe(ours.get(), &connecting) && ::GetLastError() != ERROR_PIPE_CONNECTED) {
        return sys::lastSystemError();
    }
    ends->ours = std::move(ours);
    ends->theirs = std::move(theirs);
    return {};
}

std::intptr_t RenderChannel::workerEnd() const {
    return reinterpret_cast<std::intptr_t>(ends->theirs.get());
}

void RenderChannel::closeWorkerEnd() {
    ends->theirs.reset();
}

void RenderChannel::close() {
    ends->ours.reset();
    ends->theirs.reset();
}

RenderChannel::Outcome RenderChannel::send(std::span<const std::byte> bytes, Clock::time_point deadline) {
    // WriteFile does not write through the pointer.
    return ends->transferAll(false, const_cast<std::byte*>(bytes.data()), bytes.size(), deadline, *this);
}

RenderChannel::Outcome RenderChannel::receive(std::span<std::byte> bytes, Clock::time_point deadline) {
    return ends->transferAll(true, bytes.data(), bytes.size(), deadline, *this);
}

void RenderChannel::cutShort(Clock::time_point moment) {
    lowerCutOff(moment);
    ::SetEvent(ends->wakeUp.get());
}

}  // namespace preview
