#pragma once

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>

namespace Vantor::testing {

// A private X server for GUI tests. SetUp starts Xvfb on a display number
// that Xvfb itself picks among the free ones (-displayfd), waits until it
// accepts connections and points DISPLAY at it; TearDown stops that server
// by its own PID. The screen is large enough for zenity's file dialogs.
class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // ":N" of the running server, empty before SetUp.
    static const std::string& display();

private:
    pid_t serverPid = -1;
};

}  // namespace Vantor::testing
