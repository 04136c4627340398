#pragma once

// The X desktop of a GUI test, as a user sees it: the desktop's own tools
// (xdotool, xwininfo) run, windows found by their title, and bounded polls
// for what the test waits for. Input: DesktopInput.h; the dialogs of the
// desktop (zenity, message boxes): DesktopDialogs.h.

#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace desktop {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls `done` every 20 ms until it is true or `timeout` has passed.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (done()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// Runs a desktop tool (xdotool, xwininfo) and returns what it printed. A
// tool that waits for something that never comes is killed after 20 s, so
// a test fails instead of hanging.
inline std::string run(const std::vector<std::string>& arguments) {
    const auto finished = test_process::run(
        {.arguments = arguments, .output = test_process::Stream::pipe(), .errors = test_process::Stream::nothing()},
        20s);
    if (!finished) {
        ADD_FAILURE() << arguments.front() << " is not installed";
        return {};
    }
    return finished->output;
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The visible windows whose title is exactly `title`.
inline std::vector<std::string> visibleWindowsNamed(const std::string& title) {
    return linesOf(run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}));
}

// Polls `find` until it finds a window or `timeout` has passed.
inline std::optional<std::string> waitToFind(const std::function<std::optional<std::string>()>& find,
                                             std::chrono::milliseconds timeout) {
    std::optional<std::string> found;
    waitUntil(
        [&] {
            found = find();
            return found.has_value();
        },
        timeout);
    return found;
}

inline std::optional<std::string> waitForWindow(const std::string& title, std::chrono::milliseconds timeout = 10s) {
    return waitToFind(
        [&]() -> std::optional<std::string> {
            const auto windows = visibleWindowsNamed(title);
            if (windows.empty()) {
                return std::nullopt;
            }
            return windows.front();
        },
        timeout);
}

inline bool waitForWindowToGo(const std::string& title, std::chrono::milliseconds timeout = 10s) {
    return waitUntil([&] { return visibleWindowsNamed(title).empty(); }, timeout);
}

// Width and height of a window, from xwininfo.
inline std::pair<int, int> windowSize(const std::string& id) {
    std::pair<int, int> size{0, 0};
    for (const std::string& line : linesOf(run({"xwininfo", "-id", id}))) {
        if (line.find("Width:") != std::string::npos) {
            size.first = std::stoi(line.substr(line.find(':') + 1));
        } else if (line.find("Height:") != std::string::npos) {
            size.second = std::stoi(line.substr(line.find(':') + 1));
        }
    }
    return size;
}

inline std::string windowName(const std::string& id) {
    const std::string name = run({"xdotool", "getwindowname", id});
    return name.empty() || name.back() != '\n' ? name : name.substr(0, name.size() - 1);
}

}  // namespace desktop
