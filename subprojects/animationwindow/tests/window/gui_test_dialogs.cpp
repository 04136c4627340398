// Message dialogs, dismissed the way a user would: by pressing Return in them.
#include "AnimationWindow.h"
#include "ShellOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using Vantor::AnimationWindow;

using Vantor::testing::shellOutput;

std::string windowTitled(const std::string& title) {
    return shellOutput("xwininfo -root -tree | awk '/\"" + title + "\"/{print $1; exit}'");
}

// Waits for a top-level window with this exact title, presses Return in it
// until it is gone and tells whether it was found; `answered` is set just
// before the first Return. A key sent the moment the box appears can come
// before the box takes the focus, and is lost: so Return again while the box
// is still there.
bool dismissWindowTitled(const std::string& title, std::atomic<bool>& answered) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool found = false;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string id = windowTitled(title);
        if (id.empty()) {
            if (found) {
                return true;
            }
        } else {
            found = true;
            answered = true;
            shellOutput("xdotool windowfocus --sync " + id + " 2>/dev/null; xdotool key --window " + id + " Return");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(found ? 300 : 50));
    }
    return found;
}

class ADialog : public ::testing::TestWithParam<bool> {};

TEST_P(ADialog, ShowsItsTitleAndBlocksUntilDismissed) {
    const bool error = GetParam();
    const std::string title = error ? "Error" : "Information";
    AnimationWindow window(0, 0, 300, 200, "dialog owner");
    window.next_frame();
    bool found = false;
    std::atomic<bool> answered{false};
    std::thread user([&] { found = dismissWindowTitled(title, answered); });
    if (error) {
        window.show_error_dialog("Something failed.");
    } else {
        window.show_info_dialog("Done!");
    }
    // Whatever the machine's pace: the call came back only once the user
    // had pressed Return in the box.
    const bool answeredBeforeReturn = answered;
    user.join();
    EXPECT_TRUE(found) << "no window titled " << title;
    EXPECT_TRUE(answeredBeforeReturn) << "returned before the user could answer";
    window.next_frame();
}

INSTANTIATE_TEST_SUITE_P(InformationAndError, ADialog, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Error" : "Information"; });

}  // namespace
