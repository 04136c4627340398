// The demo program, started as a user would start it, on the test's private
// X display.
#include "ShellOutput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

using Vantor::testing::shellOutput;

// Polls until the window exists; its geometry as xdotool reports it, or empty.
std::string waitForWindowGeometry(const std::string& title) {
    for (int attempt = 0; attempt < 100; attempt++) {
        const std::string geometry =
            shellOutput("xdotool search --name '^" + title + "$' getwindowgeometry %@ 2>/dev/null");
        if (!geometry.empty()) {
            return geometry;
        }
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

// Whether the file shows up within a few seconds.
bool appears(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < 50; attempt++) {
        if (std::filesystem::exists(file)) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// Exit status, or -1 when the process did not end in time (it is then killed).
int waitForExitStatus(pid_t pid) {
    for (int attempt = 0; attempt < 100; attempt++) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(100ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

TEST(Demo, OpensItsWindowRunsAndEndsCleanlyWhenAskedToQuit) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; variable++) {
        environment.emplace_back(*variable);
    }
    environment.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment) {
        environmentPointers.push_back(variable.data());
    }
    environmentPointers.push_back(nullptr);
    std::string program = DEMO_EXECUTABLE;
    char* const arguments[] = {program.data(), nullptr};

    pid_t demo = -1;
    ASSERT_EQ(posix_spawn(&demo, program.c_str(), nullptr, nullptr, arguments, environmentPointers.data()), 0);

    const std::string geometry = waitForWindowGeometry("Vantor toolkit demo");
    EXPECT_NE(geometry.find("Geometry: 900x670"), std::string::npos) << geometry;
    const std::filesystem::path beep =
        std::filesystem::temp_directory_path() / ("animationwindow-demo-beep-" + std::to_string(demo) + ".wav");
    EXPECT_TRUE(appears(beep));
    std::this_thread::sleep_for(500ms);  // some frames of drawing

    // SDL turns the termination request into a quit event, which closes the window.
    kill(demo, SIGTERM);
    EXPECT_EQ(waitForExitStatus(demo), 0);
    EXPECT_FALSE(std::filesystem::exists(beep)) << "the demo leaves its sound file behind";
}

}  // namespace
