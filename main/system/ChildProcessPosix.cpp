#include "system/ChildProcess.h"

#include "system/PosixSpawn.h"
#include "system/SecureWipe.h"
#include "system/SystemFile.h"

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

namespace sys {

namespace {

// Hands everything read from `file` to `keep`, in pieces. The buffer is wiped
// afterwards, as the output may be a secret.
template <typename Keep>
void readToEnd(SystemFile& file, Keep keep) {
    char buffer[4096];
    struct WipeOnExit {
        char* bytes;
        std::size_t size;
        ~WipeOnExit() { secureWipe(bytes, size); }
    } wipe{buffer, sizeof buffer};
    for (;;) {
        std::size_t got = 0;
        try {
            got = file.read(buffer, sizeof buffer);
        } catch (const std::system_error& error) {
            throw std::system_error(error.code(), "Cannot read a program's output");
        }
        if (got == 0) {
            return;
        }
        keep(std::string_view(buffer, got));
    }
}

int waitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "Cannot wait for a program");
        }
    }
    return exitStatusOf(status);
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

    SystemFile::Pipe output = SystemFile::createPipe();

    SpawnFileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // dup2 clears close-on-exec on the copy, so only standard output of the
    // child holds the pipe's write end.
    posix_spawn_file_actions_adddup2(actions.get(), static_cast<int>(output.writeEnd.nativeHandle()), STDOUT_FILENO);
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
    output.writeEnd = SystemFile();  // so that reading ends when the program closes its end
    if (spawned == ENOENT) {
        return std::nullopt;
    }
    if (spawned != 0) {
        throw std::system_error(spawned, std::generic_category(), "Cannot start " + arguments.front());
    }

    try {
        readToEnd(output.readEnd, keep);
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

}  // namespace sys
