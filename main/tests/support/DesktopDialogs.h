#pragma once

// The dialogs on the X desktop of a GUI test, answered as a user answers
// them: SDL's message boxes, and zenity's file chooser.

#include <atomic>
#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace desktop {

using namespace std::chrono_literals;

// SDL's message boxes have no WM_CLASS and a UTF-8 name that xdotool's
// search does not see; xwininfo lists them. The id of the first box titled
// one of `titles`, if one is on screen.
std::optional<std::string> messageBoxTitledAnyOf(const std::vector<std::string>& titles);

std::optional<std::string> messageBox(const std::string& title);

std::optional<std::string> waitForMessageBox(const std::string& title, std::chrono::milliseconds timeout = 10s);

// Dismisses a message box with its default button, and waits until it is
// gone. A key sent the moment the box appears can come before the box takes
// keys, and is lost: Return again while the box is still there. The wait for
// the box is generous: under the sanitizers on a busy machine, a removal and
// the box after it have taken over 10 s.
bool dismissMessageBox(const std::string& title);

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
    void answer(const std::stop_token& stop);

    const std::string title;
    std::atomic<int> answeredBoxes{0};
    std::jthread answering{[this](const std::stop_token& stop) { answer(stop); }};  // last: stops first
};

// The visible windows of zenity.
std::vector<std::string> zenityWindows();

struct ChooserAnswer {
    bool closed = false;       // the chooser went away
    bool replaceAsked = false;  // it asked whether to replace an existing file
};

// Answers zenity's file chooser titled `title` with `path`: types the path
// into its location field and confirms, answering "Replace?" with yes.
ChooserAnswer chooseFileInDialog(const std::string& title, const std::string& path);

// Cancels zenity's file chooser titled `title` with Escape.
bool cancelFileDialog(const std::string& title);

// SIGKILLs the direct children of this process that run `command` (e.g. a
// zenity left behind by a failed test), by their process ids. Each thread
// lists the children it started.
void killChildrenRunning(const std::string& command);

}  // namespace desktop
