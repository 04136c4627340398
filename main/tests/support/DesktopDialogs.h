#pragma once

// The dialogs on the X desktop of a GUI test, answered as a user answers
// them: SDL's message boxes, and zenity's file chooser.

#include "tests/support/Desktop.h"
#include "tests/support/DesktopInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace desktop {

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

// Dismisses a message box with its default button, and waits until it is
// gone. A key sent the moment the box appears can come before the box takes
// keys, and is lost: Return again while the box is still there. The wait for
// the box is generous: under the sanitizers on a busy machine, a removal and
// the box after it have taken over 10 s.
inline bool dismissMessageBox(const std::string& title) {
    if (!waitForMessageBox(title, 30s)) {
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

// Answers every message box titled `title` with its default button, from a
// thread of its own, for as long as it lives. For a window in the test's
// own process: its box holds the frame that shows it, so the window's
// thread cannot answer it, and a box that comes later than any fixed wait
// would allow is still answered rather than holding the test for good.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(std::string title) : title(std::move(title)) {}
    // How many boxes it has answered (and seen go).
    int answered() const { return answeredBoxes.load(); }

private:
    void answer(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            if (const auto box = messageBox(title)) {
                run({"xdotool", "key", "--window", *box, "Return"});
                if (waitUntil([this] { return !messageBox(title).has_value(); }, 500ms)) {
                    ++answeredBoxes;
                }
            }
            std::this_thread::sleep_for(50ms);
        }
    }

    const std::string title;
    std::atomic<int> answeredBoxes{0};
    std::jthread answering{[this](const std::stop_token& stop) { answer(stop); }};  // last: stops first
};

// The visible windows of zenity.
inline std::vector<std::string> zenityWindows() {
    return linesOf(run({"xdotool", "search", "--onlyvisible", "--class", "zenity"}));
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
    // The whole path is typed again when the chooser stays: on a busy
    // machine GTK can lose a key of its Unicode entry (a letter outside the
    // keymap), and a name with a letter missing names no file.
    for (int attempt = 0; attempt < 3 && !answer.closed; ++attempt) {
        // Focus and keys from one xdotool, in this order. (windowfocus --sync
        // never returns when the window goes away meanwhile.)
        // ctrl+l opens the location field of the open dialog; in the save
        // dialog the name field has the focus already and ctrl+a selects its
        // text.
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
            10s);
    }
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
