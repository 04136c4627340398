/*
 * Starts a PrivateXServer, publishes its display name to this process and its child processes
 * through environment variables, and stops the server again at teardown.
 */
#include "XvfbEnvironment.h"

#include <cstdlib>
#include <exception>

namespace Vantor::testing {

namespace {

// Kept outside the object so that the static display() can answer without an instance.
std::string runningDisplay;

}  // namespace

const std::string& XvfbEnvironment::display() {
    return runningDisplay;
}

void XvfbEnvironment::SetUp() {
    try {
        server = std::make_unique<PrivateXServer>();
    } catch (const std::exception& failure) {
        FAIL() << failure.what();
    }
    runningDisplay = server->display();
    setenv("DISPLAY", runningDisplay.c_str(), 1);
    // Keeps GTK programs (zenity) from looking for a dconf/D-Bus session.
    setenv("GSETTINGS_BACKEND", "memory", 1);
}

void XvfbEnvironment::TearDown() {
    server.reset();
    runningDisplay.clear();
}

}  // namespace Vantor::testing
