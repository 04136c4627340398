// Child processes on POSIX systems: started with posix_spawn, their
// standard streams put in place by its file actions, waited for with
// waitpid and killed with SIGKILL.

#include "system/ChildProcess.h"

#include "system/ChildEnvironment.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace sys {

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// A descriptor closed once, when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    int get() const { return fd; }

private:
    int fd;
};

// The file actions and attributes of one posix_spawn, released when the
// object goes.
class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// A copy of `fd` above the standard descriptors, closed on exec: the
// child's dup2 onto 0, 1 or 2 then never meets a descriptor that is itself
// one of those (this process may have closed its standard input, leaving 0
// to the next file it opens).
std::optional<Descriptor> aboveStandard(int fd) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (copy < 0) {
        return std::nullopt;
    }
    return Descriptor(copy);
}

// Puts the child's standard stream `standard` where `stream` says. What the
// child is to get is opened here, so that a file that cannot be opened is
// told apart from a program that is not there; it goes to `childEnds`, to
// be closed once the child has started. For a pipe, this process's end goes
// to `ours`. The system's reason when something cannot be opened.
std::error_code direct(SpawnSettings& settings, int standard, const ChildStream& stream,
                       std::vector<Descriptor>& childEnds, SystemFile& ours) {
    const bool reads = standard == STDIN_FILENO;
    std::optional<Descriptor> opened;
    switch (stream.kind) {
        case ChildStream::Kind::inherited:
            return {};
        case ChildStream::Kind::nothing:
            posix_spawn_file_actions_addopen(&settings.actions, standard, "/dev/null", reads ? O_RDONLY : O_WRONLY, 0);
            return {};
        case ChildStream::Kind::file: {
            const int flags = reads ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY;
            const Descriptor file(::open(stream.path.c_str(), flags | O_CLOEXEC, 0644));
            if (file.get() < 0) {
                return lastError();
            }
            opened = aboveStandard(file.get());
            break;
        }
        case ChildStream::Kind::pipe: {
            SystemFile::Pipe pipe = SystemFile::createPipe();
            const SystemFile childEnd = std::move(reads ? pipe.readEnd : pipe.writeEnd);
            ours = std::move(reads ? pipe.writeEnd : pipe.readEnd);
            opened = aboveStandard(static_cast<int>(childEnd.nativeHandle()));
            break;
        }
        case ChildStream::Kind::handle:
            opened = aboveStandard(static_cast<int>(stream.nativeHandle));
            break;
    }
    if (!opened) {
        return lastError();
    }
    // dup2 clears close-on-exec on the copy alone.
    posix_spawn_file_actions_adddup2(&settings.actions, opened->get(), standard);
    childEnds.push_back(std::move(*opened));
    return {};
}

std::vector<std::string> ownEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
    return entries;
}

// A program's exit status from what waitpid reported.
int exitStatusOf(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

}  // namespace

std::variant<ChildProcess, ProcessFailure> ChildProcess::start(const ChildOptions& options) {
    if (options.arguments.empty()) {
        return ProcessFailure{ProcessFailure::Kind::notFound, std::make_error_code(std::errc::invalid_argument)};
    }
    std::vector<char*> argv;
    for (const std::string& argument : options.arguments) {
        // posix_spawn takes char* const[] but does not write through it.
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

    ChildProcess child;
    SpawnSettings settings;
    std::vector<Descriptor> childEnds;
    const std::pair<int, const ChildStream*> streams[] = {
        {STDIN_FILENO, &options.input}, {STDOUT_FILENO, &options.output}, {STDERR_FILENO, &options.errors}};
    SystemFile* const ours[] = {&child.inputPipe, &child.outputPipe, &child.errorsPipe};
    for (std::size_t i = 0; i < std::size(streams); ++i) {
        if (const std::error_code failed = direct(settings, streams[i].first, *streams[i].second, childEnds, *ours[i])) {
            return ProcessFailure{ProcessFailure::Kind::cannotStart, failed};
        }
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The window's X connection, a test's Xvfb and any other descriptor a
    // library opened without close-on-exec stay with this process.
    posix_spawn_file_actions_addclosefrom_np(&settings.actions, STDERR_FILENO + 1);
#endif

    // Signals blocked or ignored by a library (or a thread) of this process
    // must not be so in the program.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&settings.attributes, &none);
    posix_spawnattr_setsigdefault(&settings.attributes, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.ownGroup) {
        posix_spawnattr_setpgroup(&settings.attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&settings.attributes, flags);

    pid_t pid = -1;
    const auto spawn = options.searchPath ? ::posix_spawnp : ::posix_spawn;
    const std::string& program = options.program.empty() ? options.arguments.front() : options.program.native();
    const int spawned = spawn(&pid, program.c_str(), &settings.actions, &settings.attributes, argv.data(),
                              envp.empty() ? environ : envp.data());
    if (spawned != 0) {
        return ProcessFailure{spawned == ENOENT ? ProcessFailure::Kind::notFound : ProcessFailure::Kind::cannotStart,
                              std::error_code(spawned, std::generic_category())};
    }
    child.process = pid;
    child.processId = pid;
    child.group = options.ownGroup ? pid : -1;
    return child;
}

bool ChildProcess::hasEnded(std::optional<Clock::time_point> deadline) {
    if (exitStatus || process < 0) {
        return true;
    }
    // Without a descriptor to wait on, a wait with a deadline looks again
    // and again, soon at first (most waits are short) and then less often.
    auto pause = std::chrono::microseconds(500);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(static_cast<pid_t>(process), &status, deadline ? WNOHANG : 0);
        if (ended == process) {
            exitStatus = exitStatusOf(status);
            return true;
        }
        if (ended < 0 && errno != EINTR) {
            exitStatus = -1;  // not this process's child after all: reaped elsewhere
            return true;
        }
        if (ended == 0) {
            const auto now = Clock::now();
            if (now >= *deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, *deadline - now));
            pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(10));
        }
    }
}

void ChildProcess::kill() noexcept {
    if (process < 0) {
        return;
    }
    if (group > 0) {
        // The group outlives its first process while any other is in it.
        ::kill(-static_cast<pid_t>(group), SIGKILL);
    } else if (!exitStatus) {
        ::kill(static_cast<pid_t>(process), SIGKILL);
    }
}

void ChildProcess::release() noexcept {
    if (process < 0) {
        return;
    }
    kill();
    if (!exitStatus) {
        int status = 0;
        while (::waitpid(static_cast<pid_t>(process), &status, 0) < 0 && errno == EINTR) {
        }
    }
    process = -1;
    group = -1;
}

std::optional<std::size_t> ChildProcess::readOutput(std::span<char> buffer, Clock::time_point deadline) {
    if (!outputPipe.isOpen()) {
        return 0;
    }
    pollfd watched{.fd = static_cast<int>(outputPipe.nativeHandle()), .events = POLLIN, .revents = 0};
    for (;;) {
        const auto now = Clock::now();
        const auto left = deadline <= now ? 0 : std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left, 60'000)));
        if (ready > 0) {
            break;  // something to read, or an end or error for the read to tell
        }
        if (ready < 0 && errno != EINTR) {
            throw std::system_error(lastError());
        }
        if (ready == 0 && Clock::now() >= deadline) {
            return std::nullopt;
        }
    }
    return outputPipe.read(buffer.data(), buffer.size());
}

}  // namespace sys
