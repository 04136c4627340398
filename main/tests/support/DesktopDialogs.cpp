#include "tests/support/DesktopDialogs.h"

#include "tests/support/Desktop.h"
#include "tests/support/DesktopInput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace desktop {

std::optional<std::string> messageBoxTitledAnyOf(const std::vector<std::string>& titles) {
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

std::optional<std::string> messageBox(const std::string& title) {
    return messageBoxTitledAnyOf({title});
}

std::optional<std::string> waitForMessageBox(const std::string& title, std::chrono::milliseconds timeout) {
    return waitToFind([&] { return messageBox(title); }, timeout);
}

bool dismissMessageBox(const std::string& title) {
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

void MessageBoxAnswerer::answer(const std::stop_token& stop) {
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

std::vector<std::string> zenityWindows() {
    return linesOf(run({"xdotool", "search", "--onlyvisible", "--class", "zenity"}));
}

ChooserAnswer chooseFileInDialog(const std::string& title, const std::string& path) {
    ChooserAnswer answer;
    const auto chooser = waitForWindow(title);
    if (!chooser) {
        ADD_FAILURE() << "no file dialog \"" << title << "\" appeared";
        return answer;
    }
    // The path is pasted, not typed: on a busy machine GTK can lose a key
    // of its Unicode entry (a letter outside the keymap), and the open
    // dialog takes a name with a letter missing as it takes any name. It is
    // pasted again when the chooser stays.
    for (int attempt = 0; attempt < 3 && !answer.closed; ++attempt) {
        // Focus and keys from one xdotool, in this order. (windowfocus --sync
        // never returns when the window goes away meanwhile.)
        // ctrl+l opens the location field of the open dialog; in the save
        // dialog the name field has the focus already and ctrl+a selects its
        // text.
        if (!pasteIntoGtk(*chooser, {"ctrl+l", "ctrl+a"}, path)) {
            continue;
        }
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

bool cancelFileDialog(const std::string& title) {
    const auto chooser = waitForWindow(title);
    if (!chooser) {
        ADD_FAILURE() << "no file dialog \"" << title << "\" appeared";
        return false;
    }
    run({"xdotool", "windowfocus", *chooser, "key", "Escape"});
    return waitForWindowToGo(title);
}

void killChildrenRunning(const std::string& command) {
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
