#pragma once

// Runs the real page-removal binary on the test's X display and works its
// window like a user: the pointer, the keyboard, and a close request as a
// window manager sends it.

#include "system/PosixSpawn.h"
#include "tests/support/DesktopDriver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tool {

using namespace std::chrono_literals;

// Screen positions of the tool's controls: the window sits at (50, 50) and
// every control is 100 x 30 at its own position in the window.
struct ScreenPoint {
    int x;
    int y;
};
constexpr ScreenPoint centreOfControlAt(int windowX, int windowY) {
    return {50 + windowX + 50, 50 + windowY + 15};
}
constexpr ScreenPoint INPUT_FILE_BUTTON = centreOfControlAt(30, 30);
constexpr ScreenPoint OUTPUT_FILE_BUTTON = centreOfControlAt(30, 80);
constexpr ScreenPoint REMOVE_BUTTON = centreOfControlAt(30, 180);
constexpr ScreenPoint START_PAGE_FIELD = centreOfControlAt(30, 130);
constexpr ScreenPoint END_PAGE_FIELD = centreOfControlAt(180, 130);

// A point of a button clear of its label, to read the button's colour at.
constexpr ScreenPoint colourPointOf(ScreenPoint button) {
    return {button.x - 40, button.y - 8};
}

// The colours of a button: idle, with the pointer over it, held down.
constexpr std::uint32_t BUTTON_IDLE = 0x323232;
constexpr std::uint32_t BUTTON_HOVERED = 0x282828;
constexpr std::uint32_t BUTTON_HELD = 0x232323;

class XConnection {
public:
    XConnection() : display(XOpenDisplay(nullptr)) {}
    ~XConnection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* get() const { return display; }

private:
    Display* display;
};

// The pixels of a screen rectangle, row by row, each 0xRRGGBB.
inline std::vector<std::uint32_t> screenRegion(int left, int top, int width, int height) {
    std::vector<std::uint32_t> pixels;
    XConnection x11;
    if (x11.get() == nullptr) {
        ADD_FAILURE() << "cannot connect to the X display";
        return pixels;
    }
    XImage* image = XGetImage(x11.get(), DefaultRootWindow(x11.get()), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);  // a macro: no function to hand to a smart pointer
    return pixels;
}

// The colour of a button, 0xRRGGBB, read at colourPointOf(button); 0 when
// the screen cannot be read.
inline std::uint32_t buttonColour(ScreenPoint button) {
    const ScreenPoint probe = colourPointOf(button);
    const std::vector<std::uint32_t> pixel = screenRegion(probe.x, probe.y, 1, 1);
    return pixel.empty() ? 0 : pixel.front();
}

// How many pixels of a screen rectangle are dark (text, not background).
inline int darkPixelsIn(int left, int top, int width, int height) {
    int dark = 0;
    for (const std::uint32_t pixel : screenRegion(left, top, width, height)) {
        if (((pixel >> 16) & 0xFF) < 128 && ((pixel >> 8) & 0xFF) < 128 && (pixel & 0xFF) < 128) {
            ++dark;
        }
    }
    return dark;
}

// The dark pixels of the row where the tool shows a chosen path (or the
// line beside "Remove"): right of its button, to the window's right edge.
inline int darkPixelsOfPathRow(int windowY) {
    return darkPixelsIn(50 + 180, 50 + windowY, 500 - 180, 30);
}
constexpr int INPUT_PATH_ROW = 30;
constexpr int OUTPUT_PATH_ROW = 80;
// The line beside "Remove" that tells what it will do.
constexpr int REMOVAL_PREVIEW_ROW = 180;

// Asks a window to close, as a window manager does when the user clicks its
// close button: a WM_DELETE_WINDOW message.
inline void requestClose(const std::string& windowId) {
    XConnection x11;
    ASSERT_NE(x11.get(), nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::stoul(windowId));
    event.xclient.message_type = XInternAtom(x11.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x11.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x11.get(), event.xclient.window, False, NoEventMask, &event);
    XFlush(x11.get());
}

// Drops files onto a window as a file manager does, by the XDND protocol:
// this test's own window offers them as a text/uri-list and answers the
// target's request for the list. True once the target said it is done.
inline bool dropFilesOnto(const std::string& windowId, const std::vector<std::string>& paths, int x, int y) {
    XConnection x11;
    if (x11.get() == nullptr) {
        ADD_FAILURE() << "cannot connect to the X display";
        return false;
    }
    Display* display = x11.get();
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    const Window target = static_cast<Window>(std::stoul(windowId));
    const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = atom("XdndSelection");
    const Atom uriList = atom("text/uri-list");
    XSetSelectionOwner(display, selection, source, CurrentTime);

    std::string uris;
    for (const std::string& path : paths) {
        uris += "file://";
        for (const unsigned char c : path) {
            if (std::isalnum(c) || std::strchr("/-_.~", c) != nullptr) {
                uris += static_cast<char>(c);
            } else {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", c);
                uris += escaped;
            }
        }
        uris += "\r\n";
    }

    const auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = atom(type);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(source);
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        XSendEvent(display, target, False, NoEventMask, &event);
        XFlush(display);
    };
    send("XdndEnter", 5L << 24, static_cast<long>(uriList), 0, 0);
    send("XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime, static_cast<long>(atom("XdndActionCopy")));

    bool dropped = false;
    bool finished = false;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(10ms);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage && event.xclient.message_type == atom("XdndStatus") && !dropped) {
            send("XdndDrop", 0, CurrentTime, 0, 0);
            dropped = true;
        } else if (event.type == ClientMessage && event.xclient.message_type == atom("XdndFinished")) {
            finished = true;
        } else if (event.type == SelectionRequest) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XChangeProperty(display, request.requestor, request.property, uriList, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uris.data()), static_cast<int>(uris.size()));
            XEvent answer{};
            answer.xselection.type = SelectionNotify;
            answer.xselection.requestor = request.requestor;
            answer.xselection.selection = request.selection;
            answer.xselection.target = request.target;
            answer.xselection.property = request.property;
            answer.xselection.time = request.time;
            XSendEvent(display, request.requestor, False, NoEventMask, &answer);
            XFlush(display);
        }
    }
    XDestroyWindow(display, source);
    return finished;
}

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
        std::vector<std::string> variables = environment;
        // The sanitizer run of CI (.ci/run) checks the tool without leak
        // detection: the display driver it loads leaves allocations behind
        // that LeakSanitizer cannot trace to any library.
        if (const char* toolOptions = std::getenv("PAGE_REMOVAL_TOOL_ASAN_OPTIONS")) {
            variables.push_back(std::string("ASAN_OPTIONS=") + toolOptions);
        }
        const std::vector<std::string> own = variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string entry = *variable;
            const std::string name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const std::string& ownEntry : own) {
                replaced = replaced || ownEntry.rfind(name, 0) == 0;
            }
            if (!replaced) {
                variables.push_back(entry);
            }
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        std::string program = PAGE_REMOVAL_BINARY;
        std::vector<std::string> commandLine = {program};
        commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : commandLine) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        sys::SpawnFileActions actions;
        posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, standardInput.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, standardOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, standardError.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        sys::SpawnAttributes attributes;
        posix_spawnattr_setpgroup(attributes.get(), 0);
        posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP);
        const int spawned =
            posix_spawn(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), envp.data());
        if (spawned != 0) {
            pid = -1;
            ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        }
    }

    ~RunningTool() {
        if (pid > 0) {
            // The tool, zenity and the message box's process, or what the
            // tool left behind when it has ended.
            kill(-pid, SIGKILL);
            if (!exitStatus) {
                waitpid(pid, nullptr, 0);
            }
        }
    }

    RunningTool(const RunningTool&) = delete;
    RunningTool& operator=(const RunningTool&) = delete;

    // Waits for the window and for its first frame: the buttons are drawn.
    std::optional<std::string> waitForWindow() {
        const auto window = desktop::waitForWindow("page removal");
        if (!window) {
            ADD_FAILURE() << "the tool's window did not appear; its errors: " << errors();
            return std::nullopt;
        }
        // A corner of "Input file", clear of its label: one of the button's
        // colours (idle, under the pointer, pressed) once it is drawn.
        const bool drawn = desktop::waitUntil(
            [] {
                const std::uint32_t colour = buttonColour(INPUT_FILE_BUTTON);
                return colour == BUTTON_IDLE || colour == BUTTON_HOVERED || colour == BUTTON_HELD;
            },
            10s);
        if (!drawn) {
            ADD_FAILURE() << "the tool's window shows no buttons";
            return std::nullopt;
        }
        // SDL replaces the first window with one made for OpenGL when it
        // creates the renderer; the window found first may be gone by now.
        return desktop::waitForWindow("page removal");
    }

    bool isRunning() {
        if (exitStatus || pid <= 0) {
            return false;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return false;
        }
        return true;
    }

    // The exit status, once the tool has ended within the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = 10s) {
        desktop::waitUntil([this] { return !isRunning(); }, timeout);
        return exitStatus;
    }

    // The tool's process id, which is also the id of its process group.
    pid_t processId() const { return pid; }

    std::string output() const { return fileText(standardOutput); }
    std::string errors() const { return fileText(standardError); }

private:
    std::filesystem::path standardOutput;
    std::filesystem::path standardError;
    pid_t pid = -1;
    std::optional<int> exitStatus;
};

// Waits until the tool's event loop has run since this call, or `stopEarly`
// says so. The window answers a window manager's ping (_NET_WM_PING) when the
// tool reads its events, which it does between frames and never while a
// callback, a dialog or a message box holds it: an answer means that input
// sent before the ping is in the tool's hands and will be acted on in the
// next frames.
inline bool waitUntilToolReadsEvents(const std::function<bool()>& stopEarly,
                                     std::chrono::milliseconds timeout = 15s) {
    const auto windows = desktop::visibleWindowsNamed("page removal");
    if (windows.empty()) {
        ADD_FAILURE() << "the tool's window is not there";
        return false;
    }
    XConnection x11;
    Display* display = x11.get();
    if (display == nullptr) {
        ADD_FAILURE() << "cannot connect to the X display";
        return false;
    }
    // The answer goes to the root window, to whoever listens there.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    static long pingNumber = 0;
    const long thisPing = ++pingNumber;
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::stoul(windows.front()));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = thisPing;  // the time stamp, here a number of our own
    event.xclient.data.l[2] = static_cast<long>(event.xclient.window);
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
    return desktop::waitUntil(
        [&] {
            while (XPending(display) > 0) {
                XEvent answer;
                XNextEvent(display, &answer);
                if (answer.type == ClientMessage && answer.xclient.data.l[0] == static_cast<long>(ping) &&
                    answer.xclient.data.l[1] == thisPing) {
                    return true;
                }
            }
            return stopEarly();
        },
        timeout);
}

// Clicks a button until the tool takes the click: the button shows itself
// held down (it stays so while its callback blocks in a dialog) or
// `tookEffect` says the click was seen.
// A click is made only when the tool reads its events: one made while the
// tool still waits for a dialog program whose window has gone would be acted
// on only later, and a second one then would press the button twice. SDL
// drops a click that it handles within 10 ms of a change of the keyboard
// focus, as when a dialog has just gone; such a click is made again once the
// tool has read it without effect.
inline bool pressButton(ScreenPoint button, const std::function<bool()>& tookEffect) {
    const auto shown = [&] { return buttonColour(button) == BUTTON_HELD || tookEffect(); };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!waitUntilToolReadsEvents(shown)) {
            ADD_FAILURE() << "the tool reads no input (before a click on the button at " << button.x << ", "
                          << button.y << ")";
            return false;
        }
        if (shown()) {
            return true;  // an earlier click, acted on late
        }
        desktop::clickAt(button.x, button.y);
        if (desktop::waitUntil(shown, 2s)) {
            return true;
        }
    }
    ADD_FAILURE() << "the button at " << button.x << ", " << button.y << " did not take a click";
    return false;
}

// Waits until the tool runs frames again after the callback of `button`
// returned: the button is drawn released. Only a new frame shows that: a
// dialog that covered the window leaves its own pixels there until the tool
// draws again, and a dialog program may still be running, with the tool
// waiting for it, after its window has gone.
inline bool waitUntilBack(ScreenPoint button) {
    const bool back = desktop::waitUntil(
        [button] {
            const std::uint32_t colour = buttonColour(button);
            return colour == BUTTON_IDLE || colour == BUTTON_HOVERED;
        },
        // Generous: under the sanitizers on a busy machine, the dialog
        // program's exit and the tool's next frame have taken over 10 s.
        30s);
    if (!back) {
        ADD_FAILURE() << "the tool did not come back from the callback of the button at " << button.x << ", "
                      << button.y;
    }
    return back;
}

inline std::function<bool()> zenityShows(const std::string& title) {
    return [title] { return !desktop::visibleWindowsNamed(title).empty(); };
}

// Chooses a file through one of the tool's file buttons and zenity.
inline bool chooseFile(ScreenPoint button, const std::string& dialogTitle, const std::string& path) {
    return pressButton(button, zenityShows(dialogTitle)) &&
           desktop::chooseFileInDialog(dialogTitle, path).closed && waitUntilBack(button);
}

inline bool cancelFileChoice(ScreenPoint button, const std::string& dialogTitle) {
    return pressButton(button, zenityShows(dialogTitle)) && desktop::cancelFileDialog(dialogTitle) &&
           waitUntilBack(button);
}

// The title of the tool's password dialog for a file; "Wrong password for"
// once a password was refused.
inline std::string passwordDialogTitle(const std::string& fileName, bool previousWasWrong = false) {
    return (previousWasWrong ? "Wrong password for \"" : "Password for \"") + fileName + "\"";
}

// Types `password` into zenity's password dialog titled `title` and confirms
// it; waits until the dialog is gone.
inline bool answerPasswordDialog(const std::string& title, const std::string& password) {
    const auto dialog = desktop::waitForWindow(title);
    if (!dialog) {
        ADD_FAILURE() << "no password dialog \"" << title << "\" appeared";
        return false;
    }
    desktop::run({"xdotool", "windowfocus", *dialog});
    desktop::typeIntoGtk(password);
    // Return typed while GTK is still busy with the text may be lost:
    // confirm until the dialog is gone.
    const bool gone = desktop::waitUntil(
        [&] {
            desktop::run({"xdotool", "windowfocus", *dialog, "key", "Return"});
            return desktop::waitForWindowToGo(title, 1s);
        },
        10s);
    if (!gone) {
        ADD_FAILURE() << "the password dialog \"" << title << "\" did not take the password";
    }
    return gone;
}

inline bool cancelPasswordDialog(const std::string& title) {
    const auto dialog = desktop::waitForWindow(title);
    if (!dialog) {
        ADD_FAILURE() << "no password dialog \"" << title << "\" appeared";
        return false;
    }
    desktop::run({"xdotool", "windowfocus", *dialog, "key", "Escape"});
    return desktop::waitForWindowToGo(title);
}

inline std::vector<std::uint32_t> fieldPixels(ScreenPoint field) {
    return screenRegion(field.x - 50, field.y - 15, 100, 30);
}

// How keys reach a field: each held down until the field shows its effect,
// as people type; or as `xdotool key` sends them, every press and release
// back to back, so that they arrive within a frame of the tool.
enum class Keying { held, instant };

// Clicks into a field and types keys there (xdotool key names, chords with
// "+"). The tool acts on keys in the order they came, so a click made after
// them (on "Remove") is seen after them.
inline void editField(ScreenPoint field, const std::vector<std::string>& keys, Keying keying = Keying::held) {
    // A click puts the text cursor into the field, which shows. A dropped
    // click (see pressButton) shows nothing and is made again; as there, a
    // click waits until the tool reads its input, so that no second click
    // joins a first one that is still on its way (two would select a word).
    bool focused = false;
    for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
        if (!waitUntilToolReadsEvents([] { return false; })) {
            ADD_FAILURE() << "the tool reads no input (before a click into the field at " << field.x << ", "
                          << field.y << ")";
            return;
        }
        const auto before = fieldPixels(field);
        desktop::clickAt(field.x, field.y);
        focused = desktop::waitUntil([&] { return fieldPixels(field) != before; }, 2s);
    }
    if (!focused) {
        ADD_FAILURE() << "the field at " << field.x << ", " << field.y << " does not take clicks";
        return;
    }
    if (keying == Keying::instant) {
        std::vector<std::string> command = {"xdotool", "key", "--delay", "0"};
        command.insert(command.end(), keys.begin(), keys.end());
        desktop::run(command);
        return;
    }
    for (const std::string& key : keys) {
        // Every key changes the text or moves the cursor, which the field
        // shows in the frame that applied it; the key is held down until
        // then. A key that changes nothing (End with the cursor at the end)
        // shows nothing, and the wait for it simply ends.
        const auto before = fieldPixels(field);
        desktop::run({"xdotool", "keydown", key});
        desktop::waitUntil([&] { return fieldPixels(field) != before; }, 500ms);
        desktop::run({"xdotool", "keyup", key});
    }
}

// Presses a button that answers with a message box, dismisses the box and
// waits until the tool is back. False when no box titled `expectedBox`
// ("Information" or "Error") came.
inline bool pressAndDismiss(ScreenPoint button, const std::string& expectedBox) {
    // A box may cover the button, so the box itself shows that the click was
    // taken; the other kind of box counts too, to be reported below.
    const auto anyBox = [] { return desktop::messageBoxTitledAnyOf({"Information", "Error"}).has_value(); };
    if (!pressButton(button, anyBox)) {
        return false;
    }
    if (desktop::dismissMessageBox(expectedBox)) {
        return waitUntilBack(button);
    }
    for (const char* other : {"Information", "Error"}) {
        if (desktop::messageBox(other)) {
            ADD_FAILURE() << "\"" << other << "\" came instead of \"" << expectedBox << "\"";
        }
    }
    return false;
}

inline bool removeAndDismiss(const std::string& expectedBox) {
    return pressAndDismiss(REMOVE_BUTTON, expectedBox);
}

}  // namespace tool
