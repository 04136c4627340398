// The real tool at rest: with a file chosen and the strip shown, it draws no
// frames while nothing happens (it uses next to no processor time), and
// still answers a key or a click at once.
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/ProcessStat.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The processor time a process has used so far, user and system, in clock
// ticks.
long cpuTicksOf(std::int64_t processId) {
    const auto stat = test_process::readProcessStat(processId);
    if (!stat) {
        ADD_FAILURE() << "cannot read the tool's processor time";
        return 0;
    }
    return stat->cpuTicks;
}

// The whole window, as it shows.
std::vector<std::uint32_t> windowPixels() {
    return tool::screenRegion(50, 50, 500, 400);
}

// The buttons' and fields' column, where the keyboard's focus ring shows.
std::vector<std::uint32_t> controlPixels() {
    return tool::screenRegion(50 + 20, 50 + 20, 280, 200);
}

class ToolAtRest : public ::testing::Test {
protected:
    void SetUp() override {
        window = tool.waitForWindow();
        ASSERT_TRUE(window.has_value());
    }

    // Waits until the window has shown the same picture for a second.
    bool settled() {
        auto last = windowPixels();
        auto sameSince = desktop::Clock::now();
        return desktop::waitUntil(
            [&] {
                auto now = windowPixels();
                if (now != last) {
                    last = std::move(now);
                    sameSince = desktop::Clock::now();
                }
                return desktop::Clock::now() - sameSince >= 1s;
            },
            60s);
    }

    // The tool's processor time over two seconds of rest, in milliseconds.
    long restingMilliseconds() {
        const long before = cpuTicksOf(tool.processId());
        std::this_thread::sleep_for(2s);
        return (cpuTicksOf(tool.processId()) - before) * 1000 / ::sysconf(_SC_CLK_TCK);
    }

    // Waits for what `input` does to show in `pixels`: at rest the tool
    // waits for input without a limit, so an answer that needs more than
    // another frame's input never comes (the deadline leaves room for a
    // busy machine, not for a frame that waits for more).
    template <typename Pixels>
    bool answeredAtOnce(Pixels pixels, const std::function<void()>& input) {
        const auto before = pixels();
        input();
        return desktop::waitUntil([&] { return pixels() != before; }, 10s);
    }

    pdftest::ScratchDir scratch;
    tool::RunningTool tool{scratch.path()};
    std::optional<std::string> window;
};

TEST_F(ToolAtRest, DrawsNothingWhileNothingHappensAndAnswersInputAtOnce) {
    const fs::path input = scratch / "pages.pdf";
    pdftest::writeNumberedPdf(input, 30);
    ASSERT_TRUE(tool::dropFilesOnto(*window, {input.string()}, 250, 150));
    // The strip is shown: the window grows for it.
    ASSERT_TRUE(desktop::waitUntil([&] { return desktop::windowSize(*window).second == 400; }, 30s));
    // The pointer off the window, so that no page is shown enlarged.
    desktop::run({"xdotool", "mousemove", "1200", "1000"});
    ASSERT_TRUE(settled());

    // Drawing 60 frames a second costs this software renderer more than
    // 100 ms of processor time in two seconds; waiting costs nothing.
    constexpr long RESTING_LIMIT_MS = 40;
    EXPECT_LE(restingMilliseconds(), RESTING_LIMIT_MS) << "the tool draws frames at rest";

    // Keys, as `xdotool key` sends them and held: Tab moves the keyboard's
    // focus from button to button, which shows a ring (and starts no blink).
    EXPECT_TRUE(answeredAtOnce(controlPixels, [] { desktop::run({"xdotool", "key", "--delay", "0", "Tab"}); }))
        << "a key sent at rest was not answered";
    ASSERT_TRUE(settled());
    EXPECT_LE(restingMilliseconds(), RESTING_LIMIT_MS) << "the tool draws frames at rest";
    EXPECT_TRUE(answeredAtOnce(controlPixels, [] {
        desktop::run({"xdotool", "keydown", "Tab"});
        std::this_thread::sleep_for(100ms);
        desktop::run({"xdotool", "keyup", "Tab"});
    })) << "a key held at rest was not answered";
    ASSERT_TRUE(settled());

    // A click into a field puts the text cursor there.
    EXPECT_TRUE(answeredAtOnce([] { return tool::fieldPixels(tool::END_PAGE_FIELD); },
                               [] { desktop::clickAt(tool::END_PAGE_FIELD.x, tool::END_PAGE_FIELD.y); }))
        << "a click at rest was not answered";
    EXPECT_TRUE(tool.isRunning());
}

}  // namespace
