// Test processes on POSIX systems: programs started with posix_spawn, and
// calls made in a forked child.

#include "tests/support/TestProcess.h"

#include "system/PosixSpawn.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace test_process {

namespace {

[[noreturn]] void throwErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Puts the program's standard stream `descriptor` where `stream` says. For a
// pipe, the program's end goes to `programEnd` (to be closed once the
// program has started) and the test's end to `testEnd`.
void direct(sys::SpawnFileActions& actions, int descriptor, const Stream& stream, sys::SystemFile& programEnd,
            sys::SystemFile& testEnd) {
    const bool reads = descriptor == STDIN_FILENO;
    switch (stream.kind) {
        case Stream::Kind::inherited:
            return;
        case Stream::Kind::nothing:
            posix_spawn_file_actions_addopen(actions.get(), descriptor, "/dev/null", reads ? O_RDONLY : O_WRONLY, 0);
            return;
        case Stream::Kind::file:
            posix_spawn_file_actions_addopen(actions.get(), descriptor, stream.path.c_str(),
                                             reads ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0644);
            return;
        case Stream::Kind::pipe: {
            sys::SystemFile::Pipe pipe = sys::SystemFile::createPipe();
            programEnd = std::move(reads ? pipe.readEnd : pipe.writeEnd);
            testEnd = std::move(reads ? pipe.writeEnd : pipe.readEnd);
            // dup2 clears close-on-exec on the copy alone.
            posix_spawn_file_actions_adddup2(actions.get(), static_cast<int>(programEnd.nativeHandle()), descriptor);
            return;
        }
    }
}

std::vector<std::string> ownEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
    return entries;
}

}  // namespace

bool waitUntilReadable(const sys::SystemFile& pipe, std::chrono::milliseconds wait) {
    pollfd watched{.fd = static_cast<int>(pipe.nativeHandle()), .events = POLLIN, .revents = 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, static_cast<int>(wait.count()));
    } while (ready < 0 && errno == EINTR);
    // An error or a hang-up is for the read to tell.
    return ready != 0;
}

std::optional<Process> Process::start(const Options& options) {
    if (options.arguments.empty()) {
        throw std::invalid_argument("a process needs at least the program's name");
    }
    std::vector<char*> argv;
    for (const std::string& argument : options.arguments) {
        // posix_spawnp takes char* const[] but does not write through it.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    std::vector<char*> envp;
    if (!options.environment.empty()) {
        environment = environmentWith(ownEnvironment(), options.environment, NameCase::matters);
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
    }

    Process process;
    sys::SystemFile programEnds[3];
    sys::SpawnFileActions actions;
    direct(actions, STDIN_FILENO, options.input, programEnds[0], process.inputPipe);
    direct(actions, STDOUT_FILENO, options.output, programEnds[1], process.outputPipe);
    direct(actions, STDERR_FILENO, options.errors, programEnds[2], process.errorsPipe);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The test's X connection, its Xvfb's descriptors and the like stay
    // with the test.
    posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
#endif

    // A signal mask blocked by a thread of the test would otherwise be
    // inherited by the program.
    sys::SpawnAttributes attributes;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(attributes.get(), &noSignals);
    short flags = POSIX_SPAWN_SETSIGMASK;
    if (options.ownProcessGroup) {
        posix_spawnattr_setpgroup(attributes.get(), 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(attributes.get(), flags);

    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], actions.get(), attributes.get(), argv.data(),
                                     envp.empty() ? environ : envp.data());
    if (spawned == ENOENT) {
        return std::nullopt;
    }
    if (spawned != 0) {
        throwErrno(spawned, "Cannot start " + options.arguments.front());
    }
    process.handle = pid;
    process.processId = pid;
    process.ownProcessGroup = options.ownProcessGroup;
    return process;
}

bool Process::hasEnded(std::optional<std::chrono::milliseconds> wait) {
    if (exitStatus || handle < 0) {
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait.value_or(std::chrono::milliseconds(0));
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(static_cast<pid_t>(handle), &status, wait ? WNOHANG : 0);
        if (ended == handle) {
            exitStatus = sys::exitStatusOf(status);
            return true;
        }
        if (ended < 0 && errno != EINTR) {
            throwErrno(errno, "Cannot wait for a program");
        }
        if (ended == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void Process::kill() noexcept {
    if (handle < 0) {
        return;
    }
    if (ownProcessGroup) {
        // The group outlives its first process while any other is in it.
        ::kill(-static_cast<pid_t>(handle), SIGKILL);
    } else if (!exitStatus) {
        ::kill(static_cast<pid_t>(handle), SIGKILL);
    }
}

void Process::release() noexcept {
    if (handle < 0) {
        return;
    }
    kill();
    if (!exitStatus) {
        int status = 0;
        while (waitpid(static_cast<pid_t>(handle), &status, 0) < 0 && errno == EINTR) {
        }
    }
    handle = -1;
}

ChildCall callInChild(const std::function<std::string()>& call) {
    sys::SystemFile::Pipe channel = sys::SystemFile::createPipe();
    const pid_t child = ::fork();
    if (child < 0) {
        throwErrno(errno, "Cannot fork");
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
            throwErrno(errno, "Cannot wait for a child process");
        }
    }
    result.exitStatus = sys::exitStatusOf(status);
    return result;
}

}  // namespace test_process
