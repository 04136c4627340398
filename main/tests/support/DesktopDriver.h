#pragma once

// Drives the X desktop of a GUI test like a user does, with xdotool and
// xwininfo: finds windows by title, clicks, types, and answers the file
// dialogs and message boxes. Every wait is a bounded poll.

#include "system/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <thread>
#include <unistd.h>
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
// tool that waits for something that never comes is stopped after 20 s, so
// a test fails instead of hanging.
inline std::string run(const std::vector<std::string>& arguments) {
    std::vector<std::string> bounded = {"timeout", "-s", "KILL", "20"};
    bounded.insert(bounded.end(), arguments.begin(), arguments.end());
    const auto result = sys::runProgram(bounded);
    if (!result) {
        ADD_FAILURE() << arguments.front() << " is not installed";
        return {};
    }
    return result->output;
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

// SDL's message boxes have no WM_CLASS and a UTF-8 name that xdotool's
// search does not see; xwininfo lists them. The id of the first box titled
// one of `titles`, if one is on screen.
inline std::optional<std::string> messageBoxTitledAnyOf(const std::vector<std::string>& titles) {
    for (const std::string& line : linesOf(run({"xwininfo", "-root", "-tree"}))) {
        for (const std::string& title : titles) {
            if (line.find("\"" + title + "\"") != std::string::npos) {
                std::istringstream fields(line);
                std::string id;
                fields >> id;
                return id;
            }
        }
    }
    return std::nullopt;
}

inline std::optional<std::string> messageBox(const std::string& title) {
    return messageBoxTitledAnyOf({title});
}

inline std::optional<std::string> waitForMessageBox(const std::string& title, std::chrono::milliseconds timeout = 10s) {
    return waitToFind([&] { return messageBox(title); }, timeout);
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

// Dismisses a message box with its default button, and waits until it is
// gone. A key sent the moment the box appears can come before the box takes
// keys, and is lost: Return again while the box is still there.
inline bool dismissMessageBox(const std::string& title) {
    if (!waitForMessageBox(title)) {
        return false;
    }
    const auto deadline = Clock::now() + 30s;
    while (Clock::now() < deadline) {
        const auto box = messageBox(title);
        if (!box) {
            return true;
        }
        run({"xdotool", "key", "--window", *box, "Return"});
        waitUntil([&] { return !messageBox(title).has_value(); }, 500ms);
    }
    return false;
}

// Moves the pointer to a point of the screen and clicks the left button.
inline void clickAt(int x, int y) {
    // No --sync: it never returns when the pointer is at the point already.
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

// Types UTF-8 text into the focused GTK window. xdotool types a letter outside
// its keymap by remapping a spare key, which GTK may read with the old
// mapping when it is busy (and upper-case ones come out in lower case);
// such letters go through GTK's own Unicode entry instead: ctrl+shift+u, the
// code point in hex, space.
inline void typeIntoGtk(const std::string& text) {
    std::string ascii;
    const auto flushAscii = [&] {
        if (!ascii.empty()) {
            run({"xdotool", "type", "--delay", "15", ascii});
            ascii.clear();
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ascii += text[at++];
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        unsigned codePoint = lead & (0x7F >> length);
        for (int i = 1; i < length && at + static_cast<std::size_t>(i) < text.size(); ++i) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0x3F);
        }
        at += static_cast<std::size_t>(length);
        flushAscii();
        std::vector<std::string> keys = {"xdotool", "key", "--delay", "15", "ctrl+shift+u"};
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", codePoint);
        for (const char* digit = hex; *digit != '\0'; ++digit) {
            keys.emplace_back(1, *digit);
        }
        keys.push_back("space");
        run(keys);
    }
    flushAscii();
}

// The visible windows of zenity.
inline std::vector<std::string> zenityWindows() {
    return linesOf(run({"xdotool", "search", "--onlyvisible", "--class", "zenity"}));
}

inline std::string windowName(const std::string& id) {
    const std::string name = run({"xdotool", "getwindowname", id});
    return name.empty() || name.back() != '\n' ? name : name.substr(0, name.size() - 1);
}

struct ChooserAnswer {
    bool closed = false;       // the chooser went away
    bool replaceAsked = false;  // it asked whether to replace an existing file
};

// Answers zenity's file chooser titled `title` with `path`: types the path
// into its location field and confirms, answering "Replace?" with yes.
inline ChooserAnswer chooseFileInDialog(const std::string& title, const std::string& path) {
    ChooserAnswer answer;
    const auto chooser = waitForWindow(title);
    if (!chooser) {
        ADD_FAILURE() << "no file dialog \"" << title << "\" appeared";
        return answer;
    }
    // Focus and keys from one xdotool, in this order. (windowfocus --sync
    // never returns when the window goes away meanwhile.)
    // ctrl+l opens the location field of the open dialog; in the save dialog
    // the name field has the focus already and ctrl+a selects its text.
    run({"xdotool", "windowfocus", *chooser, "key", "ctrl+l", "ctrl+a"});
    typeIntoGtk(path);
    // The location field completes file names in the background and may
    // swallow a Return typed too soon after the name: confirm until the
    // chooser is gone.
    answer.closed = waitUntil(
        [&] {
            if (visibleWindowsNamed(title).empty()) {
                return true;
            }
            std::string target = *chooser;
            for (const std::string& window : zenityWindows()) {
                if (windowName(window).empty()) {
                    target = window;  // the nameless "Replace?" question
                    answer.replaceAsked = true;
                }
            }
            run({"xdotool", "windowfocus", target, "key", "Return"});
            return waitForWindowToGo(title, 1s);
        },
        15s);
    if (!answer.closed) {
        ADD_FAILURE() << "the file dialog \"" << title << "\" did not take " << path;
    }
    return answer;
}

// Cancels zenity's file chooser titled `title` with Escape.
inline bool cancelFileDialog(const std::string& title) {
    const auto chooser = waitForWindow(title);
    if (!chooser) {
        ADD_FAILURE() << "no file dialog \"" << title << "\" appeared";
        return false;
    }
    run({"xdotool", "windowfocus", *chooser, "key", "Escape"});
    return waitForWindowToGo(title);
}

// SIGKILLs the direct children of this process that run `command` (e.g. a
// zenity left behind by a failed test), by their process ids. Each thread
// lists the children it started.
inline void killChildrenRunning(const std::string& command) {
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream children(thread.path() / "children");
        for (pid_t child = 0; children >> child;) {
            std::ifstream name("/proc/" + std::to_string(child) + "/comm");
            std::string comm;
            if (std::getline(name, comm) && comm == command) {
                kill(child, SIGKILL);
            }
        }
    }
}

}  // namespace desktop
