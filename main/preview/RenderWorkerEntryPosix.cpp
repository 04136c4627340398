#include "RenderWorker.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace preview {

int runRenderWorkerOnStandardStreams(const RenderWorkerHooks& hooks) {
    // A worker stuck inside the library must not outlive the window, which
    // would otherwise leave it spinning.
    // (Should the window go before this line, the channel's end tells.)
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int input = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int output = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (input < 0 || output < 0) {
        return 1;
    }
    // Whatever a library writes to standard output goes to standard error,
    // and nothing reads the channel but this loop.
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        return 1;
    }
    ::close(nothing);
    const int status = runRenderWorker(input, output, hooks);
    ::close(input);
    ::close(output);
    return status;
}

}  // namespace preview
