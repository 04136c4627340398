// Where the real tool's file dialogs start: the save dialog in the input's
// folder with a name made from the input's (taken as it is with Return),
// the open dialog where the last file was chosen, in this run or the one
// before; and a path too long for the window, shown shortened with the
// whole path as a hint under the pointer.
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/ProcessStat.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The command line of the zenity that the tool (process `toolId`) started,
// one argument an entry; empty while there is none.
std::vector<std::string> zenityArgumentsOf(std::int64_t toolId) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const auto stat = test_process::readProcessStat(entry.path());
        if (!stat || stat->name != "zenity" || stat->parent != toolId) {
            continue;
        }
        std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(cmdline, argument, '\0');) {
            arguments.push_back(argument);
        }
        return arguments;
    }
    return {};
}

// The argument the dialog starts at (--filename=...), once zenity runs.
std::string zenityStart(tool::RunningTool& tool) {
    std::string start;
    desktop::waitUntil(
        [&] {
            for (const std::string& argument : zenityArgumentsOf(tool.processId())) {
                if (argument.rfind("--filename=", 0) == 0) {
                    start = argument.substr(std::string("--filename=").size());
                    return true;
                }
            }
            return false;
        },
        10s);
    return start;
}

// Confirms zenity's file chooser titled `title` as it is, with Return.
bool acceptDialogAsItIs(const std::string& title) {
    const auto chooser = desktop::waitForWindow(title);
    if (!chooser) {
        return false;
    }
    return desktop::waitUntil(
        [&] {
            desktop::run({"xdotool", "windowfocus", *chooser, "key", "Return"});
            return desktop::waitForWindowToGo(title, 1s);
        },
        15s);
}

class ToolDialogStart : public ::testing::Test {
protected:
    std::vector<std::string> environment() const { return {"XDG_CONFIG_HOME=" + (scratch / "config").string()}; }

    pdftest::ScratchDir scratch;
};

TEST_F(ToolDialogStart, DialogsStartWhereTheUserWorksAndLongPathsKeepTheirFileName) {
    const fs::path folder = scratch / "quarterly reports of the year";
    fs::create_directories(folder);
    const fs::path input = folder / "report.pdf";
    const fs::path suggested = folder / "report (pages removed).pdf";
    pdftest::writeNumberedPdf(input, 10);
    {
        tool::RunningTool tool{scratch.path(), environment()};
        const auto window = tool.waitForWindow();
        ASSERT_TRUE(window.has_value());
        ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", input.string()));

        ASSERT_TRUE(tool::pressButton(tool::OUTPUT_FILE_BUTTON, tool::zenityShows("Select output file")));
        EXPECT_EQ(zenityStart(tool), suggested.string());
        ASSERT_TRUE(acceptDialogAsItIs("Select output file"));
        ASSERT_TRUE(tool::waitUntilBack(tool::OUTPUT_FILE_BUTTON));
        EXPECT_TRUE(tool::removeAndDismiss("Information")) << tool.errors();
        EXPECT_EQ(pdftest::pageNumbers(suggested), pdftest::withoutPages(10, 5, 8));

        // The paths are longer than the room beside the buttons: they end
        // before the window's edge, and the whole one shows under the
        // pointer, below the row, after a moment.
        const int row = 50 + tool::INPUT_PATH_ROW;
        EXPECT_EQ(tool::darkPixelsIn(50 + 480, row, 20, 30), 0) << "the path runs to the window's edge";
        EXPECT_EQ(tool::darkPixelsIn(50 + 480, 50 + tool::OUTPUT_PATH_ROW, 20, 30), 0);
        const auto below = [&] { return tool::screenRegion(50, row + 30, 500, 24); };
        const auto before = below();
        desktop::run({"xdotool", "mousemove", std::to_string(50 + 200), std::to_string(row + 12)});
        EXPECT_TRUE(desktop::waitUntil([&] { return below() != before; }, 10s)) << "no hint under the pointer";
        tool::requestClose(*window);
        EXPECT_EQ(tool.waitForExit(), 0);
    }
    // The next run's open dialog starts in the folder of the last choice.
    tool::RunningTool tool{scratch.path(), environment()};
    ASSERT_TRUE(tool.waitForWindow().has_value());
    ASSERT_TRUE(tool::pressButton(tool::INPUT_FILE_BUTTON, tool::zenityShows("Select input file")));
    EXPECT_EQ(zenityStart(tool), folder.string() + "/");
    EXPECT_TRUE(desktop::cancelFileDialog("Select input file"));
}

}  // namespace
