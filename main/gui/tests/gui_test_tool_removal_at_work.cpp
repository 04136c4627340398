// The real tool while "Remove" works on a document that takes seconds: the
// window keeps drawing and shows how far it is, the controls are disabled,
// nothing done meanwhile is acted on afterwards, and closing the window
// leaves the output complete or as it was. The test gives each removal a
// length of its own choosing, whatever the machine's speed: it slows down
// the writing of the output, and holds it while it acts on the window.
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pdftest::pageNumbers;
using pdftest::withoutPages;
namespace fs = std::filesystem;

// About 15 MB: the output is written in 15 or so of the writer's chunks (of
// 1 MiB), each a step of the progress bar.
constexpr int PAGE_COUNT = 10000;
constexpr pdftest::FixtureOptions LARGE_PAGES{.padding = 1500};

// Where the tool shows how far the removal is: the line beside "Remove" and
// the bar under it, to the window's right edge.
std::vector<std::uint32_t> progressPixels() {
    return tool::screenRegion(50 + 180, 50 + tool::REMOVAL_PREVIEW_ROW, 500 - 180, 45);
}

class ToolRemovalAtWork : public ::testing::Test {
protected:
    // Each chunk of the output waits `writeDelay` before it is written, and
    // none is written while the test holds the writing.
    explicit ToolRemovalAtWork(std::chrono::milliseconds writeDelay = 150ms)
        : tool{scratch.path(),
               {"LD_PRELOAD=" PAGE_REMOVAL_SLOW_WRITES, "SLOW_WRITES_MS=" + std::to_string(writeDelay.count()),
                "SLOW_WRITES_HOLD_WHILE=" + holdFile.string()}} {}

    static void SetUpTestSuite() {
        document = new pdftest::ScratchDir;
        pdftest::writeNumberedPdf(document->path() / "large.pdf", PAGE_COUNT, LARGE_PAGES);
    }
    static void TearDownTestSuite() {
        delete document;
        document = nullptr;
    }

    void SetUp() override {
        window = tool.waitForWindow();
        ASSERT_TRUE(window.has_value());
        fs::copy_file(document->path() / "large.pdf", input);
    }

    void holdWriting() const { std::ofstream(holdFile) << "held"; }
    void releaseWriting() const { fs::remove(holdFile); }

    // Chooses the files and clicks "Remove"; true once the tool shows it at
    // work (the button disabled). `whileHeld`: the writing waits until
    // releaseWriting().
    bool startRemoval(const fs::path& output, bool whileHeld = false) {
        if (!tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", input.string()) ||
            !tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string())) {
            return false;
        }
        if (whileHeld) {
            holdWriting();
        }
        const auto atWork = [] { return tool::looksDisabled(tool::REMOVE_BUTTON); };
        return tool::pressButton(tool::REMOVE_BUTTON, atWork);
    }

    // Files in the scratch folder other than the tool's logs.
    std::set<std::string> documentsInScratch() const {
        std::set<std::string> names = scratch.entries();
        names.erase("tool.out");
        names.erase("tool.err");
        names.erase("config");  // what the tool remembers between runs
        return names;
    }

    static pdftest::ScratchDir* document;
    // Outside the scratch folder, whose files the tests count.
    pdftest::ScratchDir holdFolder;
    const fs::path holdFile = holdFolder / "hold";
    pdftest::ScratchDir scratch;
    tool::RunningTool tool;
    std::optional<std::string> window;
    const fs::path input = scratch / "large.pdf";
};

pdftest::ScratchDir* ToolRemovalAtWork::document = nullptr;

// While it works: the controls look disabled, and clicks on "Remove", the
// file buttons and the fields, keys typed and a file dropped, all while the
// writing is held, change nothing, then or afterwards; once the writing goes
// on, the progress moves (the screenshots differ); one "Information", and
// the output lacks exactly the range, of the original when the input is the
// output.
TEST_F(ToolRemovalAtWork, TheWindowShowsProgressAndTakesNothingMeanwhile) {
    for (const bool outputIsInput : {false, true}) {
        SCOPED_TRACE(outputIsInput ? "the input as the output" : "another file as the output");
        if (outputIsInput) {
            fs::remove(input);
            fs::copy_file(document->path() / "large.pdf", input);
        }
        const fs::path output = outputIsInput ? input : scratch / "result.pdf";
        ASSERT_TRUE(startRemoval(output, true));
        EXPECT_TRUE(tool::looksDisabled(tool::INPUT_FILE_BUTTON));
        EXPECT_TRUE(tool::looksDisabled(tool::OUTPUT_FILE_BUTTON));

        // Everything a user might try while waiting, both kinds of keys.
        std::set<std::vector<std::uint32_t>> screenshots;
        screenshots.insert(progressPixels());
        desktop::clickAt(tool::REMOVE_BUTTON.x, tool::REMOVE_BUTTON.y);
        desktop::clickAt(tool::START_PAGE_FIELD.x, tool::START_PAGE_FIELD.y);
        desktop::run({"xdotool", "key", "--delay", "0", "End", "BackSpace", "1"});
        desktop::run({"xdotool", "keydown", "2", "sleep", "0.1", "keyup", "2"});
        desktop::clickAt(tool::END_PAGE_FIELD.x, tool::END_PAGE_FIELD.y);
        desktop::run({"xdotool", "key", "--delay", "0", "End", "9"});
        desktop::clickAt(tool::INPUT_FILE_BUTTON.x, tool::INPUT_FILE_BUTTON.y);
        desktop::clickAt(tool::OUTPUT_FILE_BUTTON.x, tool::OUTPUT_FILE_BUTTON.y);
        const auto shown = desktop::waitForWindow("page removal");
        ASSERT_TRUE(shown.has_value()) << "the window is gone";
        EXPECT_TRUE(tool::dropFilesOnto(*shown, {(scratch / "dropped.pdf").string()}, 250, 150));
        desktop::clickAt(tool::REMOVE_BUTTON.x, tool::REMOVE_BUTTON.y);
        // All of it in the tool's hands while it is still at work.
        EXPECT_TRUE(tool::waitUntilToolReadsEvents([] { return false; }));
        EXPECT_TRUE(tool::looksDisabled(tool::REMOVE_BUTTON)) << "the removal ended while its writing was held";
        screenshots.insert(progressPixels());

        releaseWriting();
        const bool ended = desktop::waitUntil(
            [&] {
                screenshots.insert(progressPixels());
                return desktop::messageBoxTitledAnyOf({"Information", "Error"}).has_value();
            },
            300s);
        ASSERT_TRUE(ended) << "the removal did not end; the tool's errors: " << tool.errors();
        EXPECT_GE(screenshots.size(), 3u) << "the progress did not move";
        EXPECT_TRUE(desktop::zenityWindows().empty()) << "a file dialog opened during the removal";
        ASSERT_TRUE(desktop::dismissMessageBox("Information")) << tool.errors();

        // Back at rest, and staying there: nothing done meanwhile starts a
        // removal or a dialog now.
        ASSERT_TRUE(tool::waitUntilBack(tool::REMOVE_BUTTON));
        EXPECT_TRUE(tool::waitUntilToolReadsEvents([] { return false; }));
        const auto restStart = desktop::Clock::now();
        while (desktop::Clock::now() - restStart < 2s) {
            EXPECT_TRUE(tool::looksEnabled(tool::REMOVE_BUTTON)) << "a removal started again";
            EXPECT_FALSE(desktop::messageBoxTitledAnyOf({"Information", "Error"}).has_value());
            EXPECT_TRUE(desktop::zenityWindows().empty()) << "a file dialog opened after the removal";
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_EQ(pageNumbers(output), withoutPages(PAGE_COUNT, 5, 8));
        const std::set<std::string> expected =
            outputIsInput ? std::set<std::string>{"large.pdf"} : std::set<std::string>{"large.pdf", "result.pdf"};
        EXPECT_EQ(documentsInScratch(), expected) << "a temporary file was left behind";
        if (!outputIsInput) {
            // The fields kept 5 and 8: the next removal takes the same pages.
            fs::remove(output);
            EXPECT_TRUE(tool::removeAndDismiss("Information")) << tool.errors();
            EXPECT_EQ(pageNumbers(output), withoutPages(PAGE_COUNT, 5, 8));
            fs::remove(output);
        }
    }
    EXPECT_TRUE(tool.isRunning());
}

// Closing the window during the removal, early (the input being read) and
// late (the output being written): the window goes at once, the tool ends
// with status 0, and the output is not there, with no temporary file left.
// Each chunk of the output waits a second here: what is left of the removal
// would take longer than the window may take to go, and could not have
// completed the output.
class ClosingDuringRemoval : public ToolRemovalAtWork, public ::testing::WithParamInterface<bool> {
protected:
    ClosingDuringRemoval() : ToolRemovalAtWork(1000ms) {}
};

TEST_P(ClosingDuringRemoval, LeavesTheOutputUntouched) {
    const bool late = GetParam();
    const fs::path output = scratch / "result.pdf";
    ASSERT_TRUE(startRemoval(output));
    if (late) {
        // The bar has begun to fill: the writing's progress is shown.
        const bool writing = desktop::waitUntil(
            [] {
                for (const std::uint32_t pixel : progressPixels()) {
                    if (pixel == 0x286EC8) {
                        return true;
                    }
                }
                return false;
            },
            300s);
        EXPECT_TRUE(writing) << "no progress shown";
    }
    const auto shown = desktop::waitForWindow("page removal");
    ASSERT_TRUE(shown.has_value()) << "the window is gone";
    tool::requestClose(*shown);
    EXPECT_TRUE(desktop::waitForWindowToGo("page removal", 10s)) << "the window waited for the removal";
    EXPECT_EQ(tool.waitForExit(120s), 0) << tool.errors();
    EXPECT_FALSE(fs::exists(output)) << "the removal went on after the window was closed";
    EXPECT_EQ(documentsInScratch(), (std::set<std::string>{"large.pdf"})) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(EarlyAndLate, ClosingDuringRemoval, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WhileWriting" : "AtOnce";
                         });

}  // namespace
