#pragma once

// The window's end of the channel to one render worker: bytes both ways,
// with sends and receives that give up at a deadline, or earlier at a
// cut-off set from another thread. The worker gets the other end as its
// standard input and output (RenderProcess.h). The platform's own:
// RenderChannelPosix.cpp (a socket pair), RenderChannelWindows.cpp (a named
// pipe, whose overlapped reads and writes can wait with a deadline, which an
// anonymous pipe's cannot).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <system_error>

namespace preview {

using Clock = std::chrono::steady_clock;

class RenderChannel {
public:
    enum class Outcome {
        done,      // all bytes went or came
        ended,     // the worker closed its end or died
        timedOut,  // the deadline (or a cut-off, see cutShort) passed first
    };

    // No channel yet: open() makes one.
    RenderChannel();
    ~RenderChannel();
    RenderChannel(const RenderChannel&) = delete;
    RenderChannel& operator=(const RenderChannel&) = delete;

    // Makes a new channel in place of the one before; the system's reason
    // when it cannot. Its other end is workerEnd() (the platform's handle)
    // until closeWorkerEnd().
    std::error_code open();
    std::intptr_t workerEnd() const;
    // Once the worker has its own copy of its end: the channel ends when the
    // worker does.
    void closeWorkerEnd();
    // Closes both ends: the worker finds its input's end.
    void close();

    Outcome send(std::span<const std::byte> bytes, Clock::time_point deadline);
    Outcome receive(std::span<std::byte> bytes, Clock::time_point deadline);

    // May be called from any thread: a send or receive running now or later
    // gives up at `moment` if its own deadline is later, until clearCutOff.
    void cutShort(Clock::time_point moment);
    void clearCutOff() { cutOff.store(Clock::time_point::max().time_since_epoch().count()); }

private:
    // `deadline`, or the cut-off when that comes first.
    Clock::time_point effectiveDeadline(Clock::time_point deadline) const {
        return std::min(deadline, Clock::time_point(Clock::duration(cutOff.load())));
    }
    void lowerCutOff(Clock::time_point moment) {
        const auto wanted = moment.time_since_epoch().count();
        auto current = cutOff.load();
        while (wanted < current && !cutOff.compare_exchange_weak(current, wanted)) {
        }
    }

    // The platform's handles: the two ends, and what wakes a waiting send
    // or receive when cutShort is called.
    struct Ends;
    std::unique_ptr<Ends> ends;
    std::atomic<Clock::rep> cutOff{Clock::time_point::max().time_since_epoch().count()};
};

}  // namespace preview
