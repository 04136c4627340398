// The channel to a render worker on POSIX systems: a socket pair, whose
// window's end waits with poll, woken from another thread by an eventfd.

#include "preview/client/RenderChannel.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace preview {

namespace {

// Closes a descriptor once, when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset(std::exchange(other.fd, -1));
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

std::error_code lastError() {
    return {errno, std::generic_category()};
}

}  // namespace

struct RenderChannel::Ends {
    Descriptor ours;
    Descriptor theirs;
    // Written by cutShort to wake a poll in another thread; made once, so
    // that any thread may write it.
    Descriptor wakeUp{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    std::error_code wakeUpMissing = wakeUp.get() < 0 ? lastError() : std::error_code();

    // Waits until the channel is ready for `events`. False at the deadline,
    // or at the channel's cut-off, looked at again whenever it is woken.
    bool waitFor(short events, Clock::time_point deadline, const RenderChannel& channel) {
        for (;;) {
            const auto now = Clock::now();
            const auto until = channel.effectiveDeadline(deadline);
            if (now >= until) {
                return false;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            pollfd watched[2] = {{ours.get(), events, 0}, {wakeUp.get(), POLLIN, 0}};
            const int ready = ::poll(watched, 2, static_cast<int>(std::min<long long>(left, 60'000)));
            if (ready < 0 && errno != EINTR) {
                return false;
            }
            if (ready > 0 && watched[1].revents != 0) {
                std::uint64_t count;
                [[maybe_unused]] const ssize_t drained = ::read(wakeUp.get(), &count, sizeof count);
            }
            if (ready > 0 && watched[0].revents != 0) {
                return true;  // ready, or hung up: the next call tells
            }
        }
    }
};

RenderChannel::RenderChannel() : ends(std::make_unique<Ends>()) {}

RenderChannel::~RenderChannel() = default;

std::error_code RenderChannel::open() {
    close();
    if (ends->wakeUpMissing) {
        return ends->wakeUpMissing;
    }
    int pair[2];
    // A socket pair rather than pipes: MSG_NOSIGNAL keeps a write to a dead
    // worker from raising SIGPIPE in the window, without touching the
    // process's signal settings.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return lastError();
    }
    Descriptor first(pair[0]);
    Descriptor theirs(pair[1]);
    // The window's end above the standard descriptors: the window may have
    // closed its standard input, and nothing that takes 0 for one (a
    // library, a child's stream) may ever read the channel.
    Descriptor ours(::fcntl(first.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    if (ours.get() < 0 || ::fcntl(ours.get(), F_SETFL, O_NONBLOCK) != 0) {
        return lastError();
    }
    ends->ours = std::move(ours);
    ends->theirs = std::move(theirs);
    return {};
}

std::intptr_t RenderChannel::workerEnd() const {
    return ends->theirs.get();
}

void RenderChannel::closeWorkerEnd() {
    ends->theirs.reset();
}

void RenderChannel::close() {
    ends->ours.reset();
    ends->theirs.reset();
}

RenderChannel::Outcome RenderChannel::send(std::span<const std::byte> bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        const ssize_t put = ::send(ends->ours.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (put > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(put));
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!ends->waitFor(POLLOUT, deadline, *this)) {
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

RenderChannel::Outcome RenderChannel::receive(std::span<std::byte> bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        const ssize_t got = ::recv(ends->ours.get(), bytes.data(), bytes.size(), 0);
        if (got > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(got));
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!ends->waitFor(POLLIN, deadline, *this)) {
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

void RenderChannel::cutShort(Clock::time_point moment) {
    lowerCutOff(moment);
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(ends->wakeUp.get(), &one, sizeof one);
}

}  // namespace preview
