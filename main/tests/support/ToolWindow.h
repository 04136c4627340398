#pragma once

// The real page-removal program's window as the desktop sees it: found, and
// waited for until it shows its controls; and the messages a window manager
// and a file manager send it (close, ping, a drop of files).

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tool {

using namespace std::chrono_literals;

// Waits for the tool's window and for its first frame: the buttons are
// drawn. `errors` tells, for a failure, what the tool reported.
std::optional<std::string> waitForDrawnWindow(const std::function<std::string()>& errors);

// Asks a window to close, as a window manager does when the user clicks its
// close button: a WM_DELETE_WINDOW message.
void requestClose(const std::string& windowId);

// Drops files onto a window as a file manager does, by the XDND protocol:
// this test's own window offers them as a text/uri-list and answers the
// target's request for the list. True once the target said it is done.
bool dropFilesOnto(const std::string& windowId, const std::vector<std::string>& paths, int x, int y);

// Waits until the tool's event loop has run since this call, or `stopEarly`
// says so. The window answers a window manager's ping (_NET_WM_PING) when the
// tool reads its events, which it does between frames and never while a
// callback, a dialog or a message box holds it: an answer means that input
// sent before the ping is in the tool's hands and will be acted on in the
// next frames.
bool waitUntilToolReadsEvents(const std::function<bool()>& stopEarly, std::chrono::milliseconds timeout = 15s);

}  // namespace tool
