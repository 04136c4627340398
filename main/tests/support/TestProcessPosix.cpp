// Calls made in a forked child of the test, on POSIX systems.

#include "tests/support/TestProcess.h"

#include <cerrno>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace test_process {

ChildCall callInChild(const std::function<std::string()>& call) {
    sys::SystemFile::Pipe channel = sys::SystemFile::createPipe();
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot fork");
    }
    if (child == 0) {
        // Whatever happens, the child goes no further than the call: the
        // rest of the test is the parent's.
        std::string report;
        try {
            report = call();
        } catch (...) {
            ::_exit(1);
        }
        const int written = static_cast<int>(channel.writeEnd.nativeHandle());
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t n = ::write(written, report.data() + done, report.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    channel.writeEnd = sys::SystemFile();  // so that reading ends with the child
    ChildCall result;
    char buffer[4096];
    while (const std::size_t got = channel.readEnd.read(buffer, sizeof buffer)) {
        result.report.append(buffer, got);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "Cannot wait for a child process");
        }
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace test_process
