#pragma once

// A render worker process (worker/RenderWorker.h) and the channel to it, as
// the window's side sees them: started from a program and its arguments
// (system/ChildProcess.h), with reads and writes that give up at a deadline
// (RenderChannel.h), and stopped for good by a kill.

#include "preview/client/RenderChannel.h"
#include "system/ChildProcess.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace preview {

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
    using Outcome = RenderChannel::Outcome;

    // command[0] is the program's path (not looked up in PATH); no shell
    // is involved.
    explicit RenderProcess(std::vector<std::string> command);
    // Stops the worker.
    ~RenderProcess();
    RenderProcess(const RenderProcess&) = delete;
    RenderProcess& operator=(const RenderProcess&) = delete;

    // Starts a worker in place of any running; it inherits nothing of this
    // process but standard error. False when none can be started.
    [[nodiscard]] bool start();
    bool running() const { return worker.has_value(); }
    // Ends the worker: waits up to `grace` for it to exit by itself, then
    // kills it; reaps it. Returns how it ended: its exit status, or 128 +
    // the signal that ended it; -1 when none was running.
    int stop(Clock::duration grace = Clock::duration::zero());

    Outcome send(std::span<const std::byte> bytes, Clock::time_point deadline) {
        return worker ? channel.send(bytes, deadline) : Outcome::ended;
    }
    Outcome receive(std::span<std::byte> bytes, Clock::time_point deadline) {
        return worker ? channel.receive(bytes, deadline) : Outcome::ended;
    }

    // See RenderChannel::cutShort; any thread.
    void cutShort(Clock::time_point moment) { channel.cutShort(moment); }
    void clearCutOff() { channel.clearCutOff(); }

private:
    std::vector<std::string> command;
    RenderChannel channel;
    std::optional<sys::ChildProcess> worker;
};

}  // namespace preview
