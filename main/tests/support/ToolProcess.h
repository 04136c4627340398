#pragma once

// The real page-removal program, started by a test: its environment and
// command line, its output and errors kept in files, its end awaited, and
// the program ended with whatever it started when the test lets go of it.

#include "tests/support/TestProcess.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tool {

using namespace std::chrono_literals;

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
                         const std::filesystem::path& standardInput = "/dev/null")
        : standardOutput(logFolder / "tool.out"), standardError(logFolder / "tool.err") {
        test_process::Options options{.environment = environment,
                                      .input = test_process::Stream::file(standardInput),
                                      .output = test_process::Stream::file(standardOutput),
                                      .errors = test_process::Stream::file(standardError),
                                      .ownProcessGroup = true};
        // What the tool remembers between runs goes into the test's folder,
        // never into the configuration of the user who runs the tests.
        if (std::none_of(environment.begin(), environment.end(),
                         [](const std::string& entry) { return entry.rfind("XDG_CONFIG_HOME=", 0) == 0; })) {
            options.environment.push_back("XDG_CONFIG_HOME=" + (logFolder / "config").string());
        }
        options.arguments = {PAGE_REMOVAL_BINARY};
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        // The sanitizer run of CI (.ci/run) checks the tool without leak
        // detection: the display driver it loads leaves allocations behind
        // that LeakSanitizer cannot trace to any library. A library a test
        // preloads into the tool comes before the sanitizers' runtime, which
        // then must not insist on coming first.
        const char* toolOptions = std::getenv("PAGE_REMOVAL_TOOL_ASAN_OPTIONS");
        const char* ownOptions = std::getenv("ASAN_OPTIONS");
        std::string sanitizerOptions = toolOptions ? toolOptions : ownOptions ? ownOptions : "";
        if (std::any_of(environment.begin(), environment.end(),
                        [](const std::string& entry) { return entry.rfind("LD_PRELOAD=", 0) == 0; })) {
            sanitizerOptions += sanitizerOptions.empty() ? "verify_asan_link_order=0" : ":verify_asan_link_order=0";
        }
        if (!sanitizerOptions.empty()) {
            options.environment.push_back("ASAN_OPTIONS=" + sanitizerOptions);
        }
        try {
            process = test_process::Process::start(options);
            if (!process) {
                ADD_FAILURE() << "cannot start " << PAGE_REMOVAL_BINARY << ": it is not there";
            }
        } catch (const std::system_error& error) {
            ADD_FAILURE() << error.what();
        }
    }

    // Waits for the window and for its first frame: the buttons are drawn.
    std::optional<std::string> waitForWindow() {
        return waitForDrawnWindow([this] { return errors(); });
    }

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
