#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace {

// Closes a file descriptor once, when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd; }
    void reset() {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }

private:
    int fd;
};

class SpawnFileActions {
public:
    SpawnFileActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes; }

private:
    posix_spawnattr_t attributes;
};

// Hands everything read from fd to `keep`, in pieces. The buffer is wiped
// afterwards, as the output may be a secret.
template <typename Keep>
void readToEnd(int fd, Keep keep) {
    char buffer[4096];
    struct WipeOnExit {
        char* bytes;
        std::size_t size;
        ~WipeOnExit() { explicit_bzero(bytes, size); }
    } wipe{buffer, sizeof buffer};
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            keep(std::string_view(buffer, static_cast<std::size_t>(got)));
        } else if (got == 0) {
            return;
        } else if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "Cannot read a program's output");
        }
    }
}

int waitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "Cannot wait for a program");
        }
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return 128 + WTERMSIG(status);
}

}  // namespace

namespace {

// Runs a program as runProgram describes and hands its output to `keep`.
// Empty when the program is not installed, else its exit status.
template <typename Keep>
std::optional<int> runProgramWithOutput(const std::vector<std::string>& arguments, Keep keep) {
    if (arguments.empty()) {
        throw std::invalid_argument("runProgram needs at least the program's name");
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        // posix_spawnp takes char* const[] but does not write through it.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot create a pipe");
    }
    FileDescriptor readEnd(pipeEnds[0]);
    FileDescriptor writeEnd(pipeEnds[1]);

    SpawnFileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // dup2 clears close-on-exec on the copy, so only standard output of the
    // child holds the pipe's write end.
    posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), STDOUT_FILENO);
    // The dialogs report GTK and D-Bus chatter there that means nothing to
    // the user of this tool.
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The window's X connection and any other descriptor without
    // close-on-exec stays with this process.
    posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
#endif

    // A signal mask blocked by a library of this process would otherwise be
    // inherited by the program.
    SpawnAttributes attributes;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(attributes.get(), &noSignals);
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], actions.get(), attributes.get(), argv.data(), environ);
    writeEnd.reset();  // so that reading ends when the program closes its end
    if (spawned == ENOENT) {
        return std::nullopt;
    }
    if (spawned != 0) {
        throw std::system_error(spawned, std::generic_category(), "Cannot start " + arguments.front());
    }

    try {
        readToEnd(readEnd.get(), keep);
    } catch (...) {
        waitForExit(pid);  // leave no zombie behind
        throw;
    }
    return waitForExit(pid);
}

// A ProgramResult or a SecretProgramResult of the program.
template <typename Result>
std::optional<Result> runCollectingOutput(const std::vector<std::string>& arguments) {
    Result result;
    const auto exitStatus =
        runProgramWithOutput(arguments, [&](std::string_view piece) { result.output.append(piece); });
    if (!exitStatus) {
        return std::nullopt;
    }
    result.exitStatus = *exitStatus;
    return result;
}

}  // namespace

std::optional<ProgramResult> runProgram(const std::vector<std::string>& arguments) {
    return runCollectingOutput<ProgramResult>(arguments);
}

std::optional<SecretProgramResult> runProgramForSecret(const std::vector<std::string>& arguments) {
    return runCollectingOutput<SecretProgramResult>(arguments);
}
