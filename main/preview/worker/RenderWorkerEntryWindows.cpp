#include "preview/worker/RenderWorker.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdlib>

namespace preview {

namespace {

// A private copy of a standard handle as a C runtime descriptor, so that
// redirecting the standard descriptors below leaves it open.
int descriptorOfCopy(DWORD standardHandle, int mode) {
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), ::GetStdHandle(standardHandle), ::GetCurrentProcess(), &copy, 0,
                           FALSE, DUPLICATE_SAME_ACCESS)) {
        return -1;
    }
    return ::_open_osfhandle(reinterpret_cast<intptr_t>(copy), mode | _O_BINARY);
}

}  // namespace

void runRenderWorkerOnStandardStreams(const RenderWorkerHooks& hooks) {
    // A worker that crashes inside the library ends without a word: no error
    // box of the system waits for someone to click it. (The window notices
    // the end of the channel and starts another.) The C runtime's abort()
    // only writes its message to standard error in a console program.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // The worker ends with the window: the window keeps it in a job that
    // ends its processes when the window's handle to it closes
    // (client/RenderProcess.cpp, system/ChildProcess.h).
    const int input = descriptorOfCopy(STD_INPUT_HANDLE, _O_RDONLY);
    const int output = descriptorOfCopy(STD_OUTPUT_HANDLE, _O_WRONLY);
    if (input < 0 || output < 0) {
        std::_Exit(1);
    }
    // Whatever a library writes to standard output goes to standard error,
    // and nothing reads the channel but this loop.
    const int nothing = ::_open("NUL", _O_RDONLY | _O_BINARY);
    if (nothing < 0 || ::_dup2(nothing, 0) != 0) {
        std::_Exit(1);
    }
    ::_close(nothing);
    if (::_dup2(2, 1) != 0) {
        // No standard error to hand it to: nowhere.
        const int nowhere = ::_open("NUL", _O_WRONLY | _O_BINARY);
        if (nowhere < 0 || ::_dup2(nowhere, 1) != 0) {
            std::_Exit(1);
        }
        ::_close(nowhere);
    }
    ::SetStdHandle(STD_INPUT_HANDLE, reinterpret_cast<HANDLE>(::_get_osfhandle(0)));
    ::SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(::_get_osfhandle(1)));
    const int status = runRenderWorker(input, output, hooks);
    // As on POSIX systems: the library's global state goes with the process.
    std::_Exit(status);
}

}  // namespace preview
