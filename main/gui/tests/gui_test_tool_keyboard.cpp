// The real tool used with the keyboard alone: both files chosen through
// zenity with Ctrl+O and Ctrl+S, the page numbers typed into fields reached
// with Ctrl+Tab (whose focus ring shows), and "Remove" pressed with Enter or
// Ctrl+R; "Done!" seen and the output read back. The pointer is parked off
// the window before the tool starts and never moves. The keys go once held
// down, as people type, and once as `xdotool key` sends them.
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using tool::Keying;
namespace fs = std::filesystem;

// Far from the tool's window (50, 50, 500 x 400) and from zenity's, on the
// 1280 x 1024 screen of the tests.
constexpr int PARKED_X = 1275;
constexpr int PARKED_Y = 1019;

// The toolkit's focus ring (2 pixels of this blue right around a control).
constexpr std::uint32_t FOCUS_RING = 0x005FCC;

bool hasFocusRing(tool::ScreenPoint control) {
    int ring = 0;
    for (const std::uint32_t pixel : tool::screenRegion(control.x - 54, control.y - 19, 108, 38)) {
        ring += pixel == FOCUS_RING ? 1 : 0;
    }
    return ring > 100;
}

// Where the focus ring is in the window: the positions of its pixels. A
// blinking text cursor leaves it as it is.
std::vector<std::size_t> focusRingPixels() {
    const std::vector<std::uint32_t> pixels = tool::screenRegion(50, 50, 500, 400);
    std::vector<std::size_t> ring;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == FOCUS_RING) {
            ring.push_back(i);
        }
    }
    return ring;
}

std::string pointerLocation() {
    return desktop::run({"xdotool", "getmouselocation"});
}

// Parks the pointer before the tool starts, so that no pointer event ever
// reaches it.
struct ParkedPointer {
    ParkedPointer() {
        desktop::run({"xdotool", "mousemove", std::to_string(PARKED_X), std::to_string(PARKED_Y)});
        location = pointerLocation();
    }
    std::string location;
};

class ToolKeyboard : public ::testing::TestWithParam<Keying> {
protected:
    void SetUp() override {
        window = tool.waitForWindow();
        ASSERT_TRUE(window.has_value());
    }

    // Gives the tool's window the keyboard, as a window manager does when
    // the user switches to it (without one, the keys would go where the
    // pointer is).
    void focusTool() { desktop::run({"xdotool", "windowfocus", *window}); }

    // Presses a chord ("ctrl+o", "Return") the way the test's parameter
    // says: held down until the tool has seen it, as people type, or sent
    // back to back, as `xdotool key` sends it. Then waits until `done`, or,
    // for a key whose effect the screen does not show, until the tool has
    // seen the key go.
    void press(const std::string& chord, const std::function<bool()>& done = {}) {
        const auto stopEarly = [&] { return done && done(); };
        if (GetParam() == Keying::instant) {
            desktop::run({"xdotool", "key", "--delay", "0", chord});
        } else {
            tool::holdKeysUntilSeen(chord, stopEarly);
        }
        if (done) {
            EXPECT_TRUE(desktop::waitUntil(done, 10s)) << chord << " showed no effect";
        } else {
            tool::waitUntilToolHasSeenInput(stopEarly);
        }
    }

    void chooseFile(const std::string& shortcut, const std::string& title, const fs::path& path,
                    tool::ScreenPoint button) {
        ASSERT_TRUE(tool::waitUntilToolReadsEvents([] { return false; }));
        focusTool();
        press(shortcut, [&] { return !desktop::visibleWindowsNamed(title).empty(); });
        ASSERT_TRUE(desktop::chooseFileInDialog(title, path.string()).closed);
        ASSERT_TRUE(tool::waitUntilBack(button));
    }

    // Moves the focus with Ctrl+Tab until `control` shows the ring; each
    // step waits until the ring has moved.
    void focusByKeys(tool::ScreenPoint control) {
        for (int step = 0; step < 6 && !hasFocusRing(control); ++step) {
            const std::vector<std::size_t> before = focusRingPixels();
            press("ctrl+Tab", [&] { return focusRingPixels() != before; });
        }
        ASSERT_TRUE(hasFocusRing(control)) << "the focus did not reach the control at " << control.x << ", "
                                           << control.y;
    }

    // Replaces the text of the focused field (cursor at its end) by `number`.
    void retype(tool::ScreenPoint field, const std::string& number) {
        press("BackSpace");
        for (const char digit : number) {
            const auto before = tool::fieldPixels(field);
            press(std::string(1, digit), [&] { return tool::fieldPixels(field) != before; });
        }
    }

    pdftest::ScratchDir scratch;
    ParkedPointer parked;
    tool::RunningTool tool{scratch.path()};
    std::optional<std::string> window;
};

TEST_P(ToolKeyboard, ChoosesBothFilesTypesTheRangeAndRemovesWithoutTheMouse) {
    const fs::path input = scratch / "ten.pdf";
    const fs::path output = scratch / "out.pdf";
    pdftest::writeNumberedPdf(input, 10);

    chooseFile("ctrl+o", "Select input file", input, tool::INPUT_FILE_BUTTON);
    chooseFile("ctrl+s", "Select output file", output, tool::OUTPUT_FILE_BUTTON);
    focusTool();
    focusByKeys(tool::START_PAGE_FIELD);
    retype(tool::START_PAGE_FIELD, "2");
    focusByKeys(tool::END_PAGE_FIELD);
    retype(tool::END_PAGE_FIELD, "3");
    const auto done = [] { return desktop::messageBox("Information").has_value(); };
    if (GetParam() == Keying::held) {
        // Enter on the focused button.
        focusByKeys(tool::REMOVE_BUTTON);
        press("Return", done);
    } else {
        press("ctrl+r", done);
    }
    EXPECT_TRUE(desktop::dismissMessageBox("Information")) << "no \"Done!\"; the tool's errors: " << tool.errors();
    EXPECT_EQ(pdftest::pageNumbers(output), pdftest::withoutPages(10, 2, 3));
    EXPECT_EQ(pdftest::pageNumbers(input), pdftest::numbersFromTo(1, 10));
    EXPECT_EQ(pointerLocation(), parked.location) << "the pointer moved";
}

INSTANTIATE_TEST_SUITE_P(Keys, ToolKeyboard, ::testing::Values(Keying::held, Keying::instant),
                         [](const ::testing::TestParamInfo<Keying>& info) {
                             return info.param == Keying::held ? std::string("Held") : std::string("AsXdotoolKeySends");
                         });

}  // namespace
