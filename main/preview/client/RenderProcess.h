#pragma once

// A render worker process (RenderWorker.h) and the channel to it, as the
// window's side sees them: started from a program and its arguments, with
// reads and writes that give up at a deadline, and stopped for good by a
// kill. The platform's own file implements it (RenderProcessPosix.cpp).

#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace preview {

using Clock = std::chrono::steady_clock;

// The program and arguments that run the render worker program
// (page-removal-render-worker) that sits beside the running program, as it
// does in the build folder and wherever the tool is installed, with
// --render-worker. A worker of another version (the tool updated on disk
// while the window runs) is told apart by its greeting (RenderProtocol.h).
// Empty when the running program's file cannot be found.
std::vector<std::string> renderWorkerBesideThisProgram();

// The same for the command line's program (page-removal), which is installed
// apart from its helpers: the worker beside it (the build folder, Windows),
// or else in the folder of the package's helper programs relative to it
// (bin/../lib/page-removal).
std::vector<std::string> renderWorkerOfTheTool();

class RenderProcess {
public:
    enum class Outcome {
        done,      // all bytes went or came
        ended,     // the worker closed its end or died
        timedOut,  // the deadline (or a cut-off, see cutShort) passed first
    };

    // command[0] is the program's path (not looked up in PATH); no shell
    // is involved.
    explicit RenderProcess(std::vector<std::string> command);
    // Stops the worker.
    ~RenderProcess();
    RenderProcess(const RenderProcess&) = delete;
    RenderProcess& operator=(const RenderProcess&) = delete;

    // Starts a worker; it inherits no descriptor of this process besides
    // standard error. Throws std::system_error when it cannot be started.
    void start();
    bool running() const;
    // Ends the worker: waits up to `grace` for it to exit by itself, then
    // kills it; reaps it. Returns how it ended: its exit status, or 128 +
    // the signal that ended it; -1 when none was running.
    int stop(Clock::duration grace = Clock::duration::zero());

    Outcome send(std::span<const std::byte> bytes, Clock::time_point deadline);
    Outcome receive(std::span<std::byte> bytes, Clock::time_point deadline);

    // May be called from any thread: a send or receive running now or later
    // gives up at `moment` if its own deadline is later, until clearCutOff.
    void cutShort(Clock::time_point moment);
    void clearCutOff();

private:
    struct Platform;
    std::unique_ptr<Platform> platform;
};

}  // namespace preview
