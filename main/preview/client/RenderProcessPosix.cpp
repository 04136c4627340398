/*
 * Runs the render worker as a child process on POSIX systems and carries bytes to and from it over
 * a socket pair. start spawns the worker with one end as its standard input and output and keeps
 * the other, non-blocking. send and receive try the socket first and wait in Platform::waitFor
 * only when it would block. cutShort can shorten such a wait from another thread: it lowers a
 * shared cut-off time, then wakes the poll. stop closes the channel, which the worker sees as the
 * end of its input, and reaps the process.
 */
#include "preview/client/RenderProcess.h"

#include "system/PosixSpawn.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace preview {

namespace {

// Closes a descriptor once, when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() { reset(); }
    // The source is left at -1, so only one of the two closes the descriptor.
    Descriptor(Descriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset(other.fd);
            other.fd = -1;
        }
        return *this;
    }
    int get() const { return fd; }
    void reset(int replacement = -1) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = replacement;
    }

private:
    int fd;
};

// Reads errno, so it must be called before anything else can change it.
[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// `original` moved above the standard descriptors, so that the child's dup2
// onto 0 and 1 never meets itself (the window may have closed its standard
// input, leaving 0 free).
Descriptor aboveStandard(Descriptor original) {
    // Takes the lowest free number from 3 up; `original` is closed when the function ends.
    const int copy = ::fcntl(original.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (copy < 0) {
        fail("Cannot set up the render worker's channel");
    }
    return Descriptor(copy);
}

}  // namespace

// The state of one worker. start sets pid and channel together once the spawn has succeeded, and
// stop clears both, so pid > 0 means there is a channel to use. cutShort touches only cutOff and
// wakeUp.
struct RenderProcess::Platform {
    std::vector<std::string> command;
    pid_t pid = -1;
    Descriptor channel;
    // Written by cutShort to wake a poll in another thread.
    Descriptor wakeUp{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    // Ticks since the clock's epoch; the maximum means no cut-off, as min then picks the caller's
    // deadline.
    std::atomic<Clock::rep> cutOff{Clock::time_point::max().time_since_epoch().count()};

    Clock::time_point effectiveDeadline(Clock::time_point deadline) const {
        return std::min(deadline, Clock::time_point(Clock::duration(cutOff.load())));
    }

    // Waits until the channel is ready for `events`. False at the deadline.
    bool waitFor(short events, Clock::time_point deadline) {
        for (;;) {
            const auto now = Clock::now();
            // Read afresh on each pass, so that a cut-off set during the poll counts as soon as
            // the poll returns.
            const auto until = effectiveDeadline(deadline);
            if (now >= until) {
                return false;
            }
            // Rounded up: with 0.3 ms left, rounding down would make poll return at once and the
            // loop spin until the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            pollfd watched[2] = {{channel.get(), events, 0}, {wakeUp.get(), POLLIN, 0}};
            // At most a minute at a time, which keeps the cast to int in range. With 90 s left it
            // polls for 60 s, then goes round again for the other 30 s.
            const int ready = ::poll(watched, 2, static_cast<int>(std::min<long long>(left, 60'000)));
            if (ready < 0 && errno != EINTR) {
                return false;
            }
            if (ready > 0 && watched[1].revents != 0) {
                // One read sets the counter back to zero however many times cutShort wrote. Left
                // unread, it would make every later poll return at once.
                std::uint64_t count;
                [[maybe_unused]] const ssize_t drained = ::read(wakeUp.get(), &count, sizeof count);
            }
            if (ready > 0 && watched[0].revents != 0) {
                return true;  // ready, or hung up: the next call tells
            }
        }
    }
};

RenderProcess::RenderProcess(std::vector<std::string> command) : platform(std::make_unique<Platform>()) {
    platform->command = std::move(command);
    if (platform->wakeUp.get() < 0) {
        fail("Cannot set up the render worker's channel");
    }
}

RenderProcess::~RenderProcess() {
    stop();
}

void RenderProcess::start() {
    stop();
    if (platform->command.empty()) {
        // argv[0] below needs at least one element.
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), "No render worker program");
    }
    int ends[2];
    // A socket pair rather than pipes: MSG_NOSIGNAL keeps a write to a dead
    // worker from raising SIGPIPE in the window, without touching the
    // process's signal settings.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        fail("Cannot set up the render worker's channel");
    }
    // Owned from here on, so that a throw further down closes both ends.
    Descriptor first(ends[0]);
    Descriptor second(ends[1]);
    Descriptor ours = aboveStandard(std::move(first));
    Descriptor theirs = aboveStandard(std::move(second));
    // Only our end: the two ends have separate status flags, so the worker's standard input and
    // output stay blocking.
    if (::fcntl(ours.get(), F_SETFL, O_NONBLOCK) != 0) {
        fail("Cannot set up the render worker's channel");
    }

    sys::SpawnFileActions actions;
    // dup2 clears close-on-exec on the copies only.
    posix_spawn_file_actions_adddup2(actions.get(), theirs.get(), STDIN_FILENO);
    // The actions run in the order they were added: `theirs` is itself numbered 3 or higher, so it
    // must be copied onto 0 and 1 before the closing of everything from 3 up.
    posix_spawn_file_actions_adddup2(actions.get(), theirs.get(), STDOUT_FILENO);
    // The window's X connection and any other descriptor a library opened
    // without close-on-exec stays with the window.
    posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);

    // Signals blocked or ignored by a library of the window must not be so
    // in the worker.
    sys::SpawnAttributes attributes;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(attributes.get(), &none);
    posix_spawnattr_setsigdefault(attributes.get(), &all);
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // Borrows the strings of platform->command, which must stay unchanged until posix_spawn
    // returns.
    std::vector<char*> argv;
    for (const std::string& argument : platform->command) {
        argv.push_back(const_cast<char*>(argument.c_str()));  // not written through
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], actions.get(), attributes.get(), argv.data(), environ);
    if (spawned != 0) {
        // posix_spawn returns its error number rather than setting errno, where fail looks for it.
        errno = spawned;
        fail("Cannot start the render worker");
    }
    platform->pid = pid;
    // `theirs` closes on return. If this process kept it open, the worker's exit would not show as
    // the end of the stream in receive.
    platform->channel = std::move(ours);
}

bool RenderProcess::running() const {
    return platform->pid > 0;
}

int RenderProcess::stop(Clock::duration grace) {
    // Closed before the wait, so that a worker reading its input meets the end of it and can exit
    // within `grace`.
    platform->channel.reset();
    if (platform->pid <= 0) {
        return -1;
    }
    const pid_t pid = platform->pid;
    // Forgotten before it is reaped, since the system may then give the number to another process;
    // a second stop returns -1 above.
    platform->pid = -1;
    int status = 0;
    const auto giveUp = Clock::now() + grace;
    // waitpid takes no timeout, hence the polling every millisecond. With a grace of zero it looks
    // once, then kills.
    for (;;) {
        const pid_t waited = ::waitpid(pid, &status, WNOHANG);
        if (waited == pid) {
            return sys::exitStatusOf(status);
        }
        if (waited < 0 && errno != EINTR) {
            return -1;  // not our child after all (reaped elsewhere)
        }
        if (Clock::now() >= giveUp) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return sys::exitStatusOf(status);
}

// The deadline counts only when the socket is full. On timedOut part of the bytes may have gone,
// and the caller is not told how many, so the stream may stand in the middle of a message.
RenderProcess::Outcome RenderProcess::send(std::span<const std::byte> bytes, Clock::time_point deadline) {
    if (platform->pid <= 0) {
        return Outcome::ended;
    }
    while (!bytes.empty()) {
        const ssize_t put = ::send(platform->channel.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (put > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(put));
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!platform->waitFor(POLLOUT, deadline)) {
                return Outcome::timedOut;
            }
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else {
            return Outcome::ended;
        }
    }
    return Outcome::done;
}

// Returns done only when `bytes` is full. A recv of 0 means the worker's end has closed, which
// gives ended even after part of the bytes came.
RenderProcess::Outcome RenderProcess::receive(std::span<std::byte> bytes, Clock::time_point deadline) {
    if (platform->pid <= 0) {
        return Outcome::ended;
    }
    while (!bytes.empty()) {
        const ssize_t got = ::recv(platform->channel.get(), bytes.data(), bytes.size(), 0);
        if (got > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(got));
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!platform->waitFor(POLLIN, deadline)) {
                return Outcome::timedOut;
            }
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return Outcome::ended;
        }
    }
    return Outcome::done;
}

void RenderProcess::cutShort(Clock::time_point moment) {
    const auto wanted = moment.time_since_epoch().count();
    auto current = platform->cutOff.load();
    // Only ever moves the cut-off earlier. If it is 500, this call wants 300 and another thread
    // stores 200 first, the exchange fails, loads 200 into `current`, and the loop ends with 200
    // kept.
    while (wanted < current && !platform->cutOff.compare_exchange_weak(current, wanted)) {
    }
    // Written after the cut-off is stored: a waiter woken earlier would read the old time and go
    // back to sleep.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(platform->wakeUp.get(), &one, sizeof one);
}

// start does not do this, so a cut-off also holds for the next worker until it is cleared here.
void RenderProcess::clearCutOff() {
    platform->cutOff.store(Clock::time_point::max().time_since_epoch().count());
}

}  // namespace preview
