#pragma once

#include <string>
#include <sys/types.h>

namespace Vantor::testing {

// A private Xvfb for programs that need a display of their own (GUI tests,
// benchmarks). The constructor starts Xvfb on a display number that Xvfb
// itself picks among the free ones (-displayfd) and returns once the server
// accepts connections; the destructor stops that server by its own PID. The
// screen is large enough for zenity's file dialogs. Throws std::runtime_error
// when Xvfb cannot be started or reports no display. dotsPerInch, when
// given, is the resolution the screen reports (Xvfb -dpi); the server keeps
// its resources (xrdb) until it stops.
class PrivateXServer {
public:
    explicit PrivateXServer(int dotsPerInch = 0);
    ~PrivateXServer();

    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", for DISPLAY.
    const std::string& display() const { return displayName; }

private:
    void stop();

    pid_t serverPid = -1;
    std::string displayName;
};

}  // namespace Vantor::testing
