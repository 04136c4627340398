#pragma once

// The real page-removal program, started by a test: its environment and
// command line, its output and errors kept in files, its end awaited, and
// the program ended with whatever it started when the test lets go of it.

#include "tests/support/TestProcess.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tool {

using namespace std::chrono_literals;

std::string fileText(const std::filesystem::path& path);

// The tool, started in a process group of its own, so that the test can end
// it together with the dialogs it started (zenity, and the child process that
// shows a message box) whatever state a failing test left them in.
class RunningTool {
public:
    // `environment` entries NAME=VALUE replace or add to the test's own;
    // `arguments` follow the program's name on its command line.
    // Standard input reads `standardInput`.
    explicit RunningTool(const std::filesystem::path& logFolder, const std::vector<std::string>& environment = {},
                         const std::vector<std::string>& arguments = {},
                         const std::filesystem::path& standardInput = "/dev/null");

    // Waits for the window and for its first frame: the buttons are drawn.
    std::optional<std::string> waitForWindow();

    bool isRunning() { return process && process->isRunning(); }

    // The exit status, once the tool has ended within the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = 10s) {
        return process ? process->waitForExit(timeout) : std::nullopt;
    }

    // The tool's process id, which is also the id of its process group.
    std::int64_t processId() const { return process ? process->id() : -1; }

    std::string output() const { return fileText(standardOutput); }
    std::string errors() const { return fileText(standardError); }

private:
    std::filesystem::path standardOutput;
    std::filesystem::path standardError;
    // Its end kills the tool, zenity and the message box's process, or what
    // the tool left behind when it has ended.
    std::optional<test_process::Process> process;
};

}  // namespace tool
