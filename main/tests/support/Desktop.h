#pragma once

// The X desktop of a GUI test, as a user sees it: the desktop's own tools
// (xdotool, xwininfo) run, windows found by their title, and bounded polls
// for what the test waits for. Input: DesktopInput.h; the dialogs of the
// desktop (zenity, message boxes): DesktopDialogs.h.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls `done` every 20 ms until it is true or `timeout` has passed.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// Runs a desktop tool (xdotool, xwininfo) and returns what it printed. A
// tool that waits for something that never comes is killed after 20 s, so
// a test fails instead of hanging.
std::string run(const std::vector<std::string>& arguments);

std::vector<std::string> linesOf(const std::string& text);

// The visible windows whose title is exactly `title`.
std::vector<std::string> visibleWindowsNamed(const std::string& title);

// Polls `find` until it finds a window or `timeout` has passed.
std::optional<std::string> waitToFind(const std::function<std::optional<std::string>()>& find,
                                      std::chrono::milliseconds timeout);

std::optional<std::string> waitForWindow(const std::string& title, std::chrono::milliseconds timeout = 10s);

bool waitForWindowToGo(const std::string& title, std::chrono::milliseconds timeout = 10s);

// Width and height of a window, from xwininfo.
std::pair<int, int> windowSize(const std::string& id);

std::string windowName(const std::string& id);

}  // namespace desktop
