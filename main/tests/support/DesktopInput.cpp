/*
 * Sends pointer and keyboard input through xdotool, and hands text to a GTK window either as
 * keystrokes or through the clipboard. Pasting makes this process the clipboard owner on its own X
 * connection, sends the paste key, then answers the target's requests until the text is delivered
 * or the time is up.
 */
#include "tests/support/DesktopInput.h"

#include "tests/support/Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace desktop {

void clickAt(int x, int y) {
    // No --sync: it never returns when the pointer is at the point already.
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

void typeIntoGtk(const std::string& text) {
    std::string ascii;
    // Plain characters are gathered into one xdotool call. The run must be sent before any Unicode
    // entry and once at the end, or letters would arrive out of order or go missing.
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
        // The lead byte gives the sequence length, and the mask keeps its payload bits. For the
        // bytes C3 A9 the length is 2, C3 & 1F is 3, and (3 << 6) | 29 gives E9, typed as "e9".
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        unsigned codePoint = lead & (0x7F >> length);
        // The bound stops a sequence cut off at the end of the text from being read past it.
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

// Returns true once the text has been handed to a requestor, not once it shows in the field; on
// false, chooseFileInDialog tries again.
bool pasteIntoGtk(const std::string& window, const std::vector<std::string>& keysBefore, const std::string& text) {
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    if (!connection) {
        return false;
    }
    Display* display = connection.get();
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    const Atom clipboard = atom("CLIPBOARD");
    const Atom targets = atom("TARGETS");
    const Atom utf8 = atom("UTF8_STRING");
    const Atom plainText = atom("TEXT");
    // This window is never mapped; it exists only to own the clipboard and receive requests for
    // it.
    const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, clipboard, owner, CurrentTime);
    // XSetSelectionOwner does not report whether it took effect, so the owner is read back before
    // any key is sent.
    if (XGetSelectionOwner(display, clipboard) != owner) {
        XDestroyWindow(display, owner);
        return false;
    }
    XFlush(display);

    std::vector<std::string> command = {"xdotool", "windowfocus", window, "key"};
    command.insert(command.end(), keysBefore.begin(), keysBefore.end());
    command.push_back("ctrl+v");
    run(command);

    // The window asks what the clipboard offers, then for the text itself.
    bool taken = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!taken && std::chrono::steady_clock::now() < deadline) {
        // XNextEvent blocks while the queue is empty, so it is called only when an event is
        // pending; otherwise the deadline could not end the loop.
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest) {
            continue;
        }
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent answer{};
        answer.xselection.type = SelectionNotify;
        answer.xselection.requestor = request.requestor;
        answer.xselection.selection = request.selection;
        answer.xselection.target = request.target;
        // Older clients may name no property; the convention is then to use the target atom as the
        // property.
        answer.xselection.property = request.property != None ? request.property : request.target;
        answer.xselection.time = request.time;
        if (request.target == targets) {
            const Atom offered[] = {targets, utf8, XA_STRING, plainText};
            XChangeProperty(display, request.requestor, answer.xselection.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 4);
        } else if (request.target == utf8 || request.target == XA_STRING || request.target == plainText) {
            // The data is labelled UTF8_STRING whichever text target was asked for, and its length
            // counts bytes, not letters.
            XChangeProperty(display, request.requestor, answer.xselection.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
            taken = true;
        } else {
            // A property of None tells the requestor that this format is refused, and the loop
            // goes on waiting for another request.
            answer.xselection.property = None;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &answer);
        XFlush(display);
    }
    // Destroying the owner gives up the clipboard. Delivered text is unaffected, as it already
    // sits in a property of the requestor's window.
    XDestroyWindow(display, owner);
    XFlush(display);
    return taken;
}

}  // namespace desktop
