// The real tool while "Remove" works on a document that takes seconds: the
// window keeps drawing and shows how far it is, the controls are disabled,
// nothing done meanwhile is acted on afterwards, and closing the window
// leaves the output complete or as it was.
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pdftest::pageNumbers;
using pdftest::withoutPages;
namespace fs = std::filesystem;

// Large enough that its removal takes seconds here (and far longer under the
// sanitizers): many pages, each with a content stream the writer copies.
constexpr int PAGE_COUNT = 20000;
constexpr pdftest::FixtureOptions LARGE_PAGES{.padding = 1500};

// Where the tool shows how far the removal is: the line beside "Remove" and
// the bar under it, to the window's right edge.
std::vector<std::uint32_t> progressPixels() {
    return tool::screenRegion(50 + 180, 50 + tool::REMOVAL_PREVIEW_ROW, 500 - 180, 45);
}

// A button shows itself disabled: neither idle, hovered nor held.
bool looksDisabled(tool::ScreenPoint button) {
    const std::uint32_t colour = tool::buttonColour(button);
    return colour != 0 && colour != tool::BUTTON_IDLE && colour != tool::BUTTON_HOVERED &&
           colour != tool::BUTTON_HELD;
}

bool looksEnabled(tool::ScreenPoint button) {
    const std::uint32_t colour = tool::buttonColour(button);
    return colour == tool::BUTTON_IDLE || colour == tool::BUTTON_HOVERED;
}

class ToolRemovalAtWork : public ::testing::Test {
protected:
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

    // Chooses the files and clicks "Remove"; true once the tool shows it at
    // work (the button disabled).
    bool startRemoval(const fs::path& output) {
        if (!tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", input.string()) ||
            !tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string())) {
            return false;
        }
        const auto atWork = [] { return looksDisabled(tool::REMOVE_BUTTON); };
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
    pdftest::ScratchDir scratch;
    tool::RunningTool tool{scratch.path()};
    std::optional<std::string> window;
    const fs::path input = scratch / "large.pdf";
};

pdftest::ScratchDir* ToolRemovalAtWork::document = nullptr;

// While it works: screenshots differ, the controls look disabled, and
// clicks on "Remove", the file buttons and the fields, keys typed and a
// file dropped change nothing, then or afterwards: one "Information", and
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
        ASSERT_TRUE(startRemoval(output));
        EXPECT_TRUE(looksDisabled(tool::INPUT_FILE_BUTTON));
        EXPECT_TRUE(looksDisabled(tool::OUTPUT_FILE_BUTTON));

        std::set<std::vector<std::uint32_t>> screenshots;
        bool acted = false;
        const bool ended = desktop::waitUntil(
            [&] {
                screenshots.insert(progressPixels());
                if (!acted && screenshots.size() >= 2) {
                    // Everything a user might try while waiting, both kinds of keys.
                    acted = true;
                    desktop::clickAt(tool::REMOVE_BUTTON.x, tool::REMOVE_BUTTON.y);
                    desktop::clickAt(tool::START_PAGE_FIELD.x, tool::START_PAGE_FIELD.y);
                    desktop::run({"xdotool", "key", "--delay", "0", "End", "BackSpace", "1"});
                    desktop::run({"xdotool", "keydown", "2", "sleep", "0.1", "keyup", "2"});
                    desktop::clickAt(tool::END_PAGE_FIELD.x, tool::END_PAGE_FIELD.y);
                    desktop::run({"xdotool", "key", "--delay", "0", "End", "9"});
                    desktop::clickAt(tool::INPUT_FILE_BUTTON.x, tool::INPUT_FILE_BUTTON.y);
                    desktop::clickAt(tool::OUTPUT_FILE_BUTTON.x, tool::OUTPUT_FILE_BUTTON.y);
                    EXPECT_TRUE(tool::dropFilesOnto(*window, {(scratch / "dropped.pdf").string()}, 250, 150));
                    desktop::clickAt(tool::REMOVE_BUTTON.x, tool::REMOVE_BUTTON.y);
                }
                return desktop::messageBoxTitledAnyOf({"Information", "Error"}).has_value();
            },
            300s);
        ASSERT_TRUE(ended) << "the removal did not end; the tool's errors: " << tool.errors();
        EXPECT_TRUE(acted) << "the window showed no progress";
        EXPECT_GE(screenshots.size(), 3u) << "the progress did not move";
        EXPECT_TRUE(desktop::zenityWindows().empty()) << "a file dialog opened during the removal";
        ASSERT_TRUE(desktop::dismissMessageBox("Information")) << tool.errors();

        // Back at rest, and staying there: nothing done meanwhile starts a
        // removal or a dialog now.
        ASSERT_TRUE(tool::waitUntilBack(tool::REMOVE_BUTTON));
        EXPECT_TRUE(tool::waitUntilToolReadsEvents([] { return false; }));
        const auto restStart = desktop::Clock::now();
        while (desktop::Clock::now() - restStart < 2s) {
            EXPECT_TRUE(looksEnabled(tool::REMOVE_BUTTON)) << "a removal started again";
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
// with status 0, and the output is either complete or not there, with no
// temporary file left.
class ClosingDuringRemoval : public ToolRemovalAtWork, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosingDuringRemoval, LeavesTheOutputCompleteOrUntouched) {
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
    const auto asked = desktop::Clock::now();
    tool::requestClose(*window);
    EXPECT_TRUE(desktop::waitForWindowToGo("page removal", 10s));
    const auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(desktop::Clock::now() - asked);
    EXPECT_EQ(tool.waitForExit(120s), 0) << tool.errors();
    // Within a second, and a little more for the test's own polling of the
    // window list on a busy machine.
    EXPECT_LT(gone, 2s) << "the window took " << gone.count() << " ms to close";
    if (fs::exists(output)) {
        EXPECT_EQ(pageNumbers(output), withoutPages(PAGE_COUNT, 5, 8));
        EXPECT_EQ(documentsInScratch(), (std::set<std::string>{"large.pdf", "result.pdf"}));
    } else {
        EXPECT_EQ(documentsInScratch(), (std::set<std::string>{"large.pdf"})) << "a temporary file was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(EarlyAndLate, ClosingDuringRemoval, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WhileWriting" : "AtOnce";
                         });

}  // namespace
