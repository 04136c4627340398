/*
 * Looks at the X desktop by running command-line tools and parsing the text they print. Window
 * lookups go through run and linesOf, so a window id is a line of tool output passed back as an
 * argument to later calls. The waiting functions all rest on waitUntil, which repeats such a
 * lookup until it succeeds or time runs out.
 */
#include "tests/support/Desktop.h"

#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace desktop {

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The condition is tested before the clock, so it runs at least once even with a zero
        // timeout, and a slow condition can overrun the timeout.
        if (done()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
}

std::string run(const std::vector<std::string>& arguments) {
    const auto finished = test_process::run(
        {.arguments = arguments, .output = test_process::Stream::pipe(), .errors = test_process::Stream::nothing()},
        20s);
    // The failure is recorded without ending the test, and the caller gets the same empty string
    // as from a tool that printed nothing.
    if (!finished) {
        ADD_FAILURE() << arguments.front() << " is not installed";
        return {};
    }
    return finished->output;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> visibleWindowsNamed(const std::string& title) {
    // xdotool matches the name as a regular expression; the anchors keep "Open" from finding "Open
    // file".
    return linesOf(run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}));
}

std::optional<std::string> waitToFind(const std::function<std::optional<std::string>()>& find,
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

std::optional<std::string> waitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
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

bool waitForWindowToGo(const std::string& title, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return visibleWindowsNamed(title).empty(); }, timeout);
}

std::pair<int, int> windowSize(const std::string& id) {
    std::pair<int, int> size{0, 0};
    for (const std::string& line : linesOf(run({"xwininfo", "-id", id}))) {
        if (line.find("Width:") != std::string::npos) {
            // For "Width: 640" the part after the colon is " 640", and stoi skips the blank.
            // Without such lines the size stays 0 by 0.
            size.first = std::stoi(line.substr(line.find(':') + 1));
        } else if (line.find("Height:") != std::string::npos) {
            size.second = std::stoi(line.substr(line.find(':') + 1));
        }
    }
    return size;
}

std::string windowName(const std::string& id) {
    const std::string name = run({"xdotool", "getwindowname", id});
    // Only one trailing newline is cut, so a nameless window that prints just a newline gives an
    // empty name, which chooseFileInDialog looks for.
    return name.empty() || name.back() != '\n' ? name : name.substr(0, name.size() - 1);
}

}  // namespace desktop
