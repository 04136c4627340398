/*
 * Finds the tool's window and sends it the X client messages that a window manager or a file
 * manager would send. The three senders each open a connection of their own; the drop and the ping
 * also receive their answers on it, so it has to stay open until their wait ends. requestClose
 * returns once its message is sent, while the other two report whether an answer came in time.
 * Window ids travel as decimal text and are turned back into numbers here.
 */
#include "tests/support/ToolWindow.h"

#include "tests/support/Desktop.h"
#include "tests/support/ToolScreen.h"

// GoogleTest before Xlib, whose macros (None, Bool, ...) would replace its names.
#include <gtest/gtest.h>
#include <X11/Xlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

namespace tool {

std::optional<std::string> waitForDrawnWindow(const std::function<std::string()>& errors) {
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

void requestClose(const std::string& windowId) {
    XConnection x11;
    ASSERT_NE(x11.get(), nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::stoul(windowId));
    event.xclient.message_type = XInternAtom(x11.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x11.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, whatever
    // events that client has selected.
    XSendEvent(x11.get(), event.xclient.window, False, NoEventMask, &event);
    XFlush(x11.get());
}

bool dropFilesOnto(const std::string& windowId, const std::vector<std::string>& paths, int x, int y) {
    XConnection x11;
    if (x11.get() == nullptr) {
        ADD_FAILURE() << "cannot connect to the X display";
        return false;
    }
    Display* display = x11.get();
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    const Window target = static_cast<Window>(std::stoul(windowId));
    // This window is never mapped. It owns the selection and is the address to which the target
    // sends its status, its request for the data and its final message.
    const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = atom("XdndSelection");
    const Atom uriList = atom("text/uri-list");
    // Ownership is taken before the first message goes out, because the target may ask for the
    // list as soon as it knows of the drag.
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
    // The top byte carries the protocol version, 5. The lowest bit is left 0: the types offered
    // all fit into this message, here just one.
    send("XdndEnter", 5L << 24, static_cast<long>(uriList), 0, 0);
    // The position is in screen coordinates, packed into one number: x = 100 and y = 200 give
    // 0x6400C8.
    send("XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime, static_cast<long>(atom("XdndActionCopy")));

    bool dropped = false;
    bool finished = false;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        // XNextEvent would block on an empty queue and overrun the deadline, so the loop sleeps
        // and looks again instead.
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(10ms);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // The drop waits for the target's first status; `dropped` keeps a later status from
        // sending it a second time.
        if (event.type == ClientMessage && event.xclient.message_type == atom("XdndStatus") && !dropped) {
            send("XdndDrop", 0, CurrentTime, 0, 0);
            dropped = true;
        } else if (event.type == ClientMessage && event.xclient.message_type == atom("XdndFinished")) {
            finished = true;
        } else if (event.type == SelectionRequest) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            // The list must be in the requestor's property before the SelectionNotify below, which
            // tells the target that it can read it there.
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
    // The source window lasts until the target has finished or the time is up, as the target may
    // address it until then.
    XDestroyWindow(display, source);
    return finished;
}

bool waitUntilToolReadsEvents(const std::function<bool()>& stopEarly, std::chrono::milliseconds timeout) {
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
    // Selected before the ping is sent, or a quick answer could pass before this connection
    // listens.
    XSelectInput(display, root, SubstructureNotifyMask);
    static long pingNumber = 0;
    // A new number for each call keeps a late answer to an earlier ping, one that timed out for
    // instance, from counting as the answer to this one.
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
            // Each poll empties the queue, dropping unrelated notices about other windows.
            // `stopEarly` is asked only when no answer is there; both cases return true, so a
            // caller that must tell them apart has to check its own condition again, as
            // pressButton does.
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

}  // namespace tool
