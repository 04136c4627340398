#include "preview/worker/RenderWorker.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace preview {

void runRenderWorkerOnStandardStreams(const RenderWorkerHooks& hooks) {
    // A worker stuck inside the library must not outlive the window. (A
    // window gone before this call shows as the end of the channel.)
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int input = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int output = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (input < 0 || output < 0) {
        std::_Exit(1);
    }
    // Whatever a library writes to standard output goes to standard error,
    // and nothing reads the channel but this loop.
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::_Exit(1);
    }
    ::close(nothing);
    const int status = runRenderWorker(input, output, hooks);
    // Nothing here needs an orderly end: the library's global state and the
    // system's font configuration go with the process. Tearing them down
    // would only cost time, and the font configuration would report the
    // memory it keeps for the life of a process as leaked.
    std::_Exit(status);
}

}  // namespace preview
