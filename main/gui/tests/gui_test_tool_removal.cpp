// The real tool, end to end: files chosen through the real zenity, page
// numbers typed into the real fields, "Remove" clicked, results read back
// with QPDF.
#include "engine/tests/support/PdfTestSupport.h"
#include "system/Utf8Path.h"
#include "tests/support/Desktop.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pdftest::numbersFromTo;
using pdftest::pageNumbers;
using pdftest::withoutPages;
namespace fs = std::filesystem;

class ToolRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        window = tool.waitForWindow();
        ASSERT_TRUE(window.has_value());
    }

    // Presses "Remove", expects "Done!", and returns the output's pages. An
    // output other than the input is deleted first, so that only this
    // removal can have written it.
    std::vector<int> removeAndReadOutput(const fs::path& output, bool outputIsInput = false) {
        if (!outputIsInput) {
            fs::remove(output);
        }
        EXPECT_TRUE(tool::removeAndDismiss("Information")) << "no \"Done!\"; the tool's errors: " << tool.errors();
        return fs::exists(output) ? pageNumbers(output) : std::vector<int>{};
    }

    pdftest::ScratchDir scratch;
    tool::RunningTool tool{scratch.path()};
    std::optional<std::string> window;
};

// One run of the tool through every kind of edit of the page fields, one
// "Remove" after each, as a user would try them.
TEST_F(ToolRemoval, RemovesTheShownRangeAndFollowsEveryEditOfTheFields) {
    const fs::path input = scratch / "twenty pages.pdf";
    const fs::path output = scratch / "result.pdf";
    pdftest::writeNumberedPdf(input, 20);
    const std::string inputBytes = pdftest::readBytes(input);
    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", input.string()));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string()));

    // Most keys are sent as `xdotool key` sends them; some held, as people type.
    using tool::Keying;
    struct Step {
        std::string what;
        tool::ScreenPoint field;
        std::vector<std::string> keys;
        Keying keying;
        int expectedFirst;  // the pages expected to be gone
        int expectedLast;
    };
    const std::vector<Step> steps = {
        {"the fields as they start: 5 and 8", tool::START_PAGE_FIELD, {}, Keying::instant, 5, 8},
        {"end field cleared: the last number stays", tool::END_PAGE_FIELD, {"End", "BackSpace"}, Keying::instant, 5,
         8},
        {"end field typed 15", tool::END_PAGE_FIELD, {"1", "5"}, Keying::held, 5, 15},
        {"start field cleared: the last number stays", tool::START_PAGE_FIELD, {"End", "BackSpace"}, Keying::held, 5,
         15},
        {"start field typed 1", tool::START_PAGE_FIELD, {"End", "1"}, Keying::instant, 1, 15},
        {"start field typed 12, one key after the other", tool::START_PAGE_FIELD, {"End", "2"}, Keying::instant, 12,
         15},
        // "abc" is no number and keeps 1 (left from "12" on the way); a 7 before it
        // makes "7abc" in one edit, which reads as 7.
        {"start field 7abc", tool::START_PAGE_FIELD, {"End", "BackSpace", "BackSpace", "a", "b", "c", "Home", "7"},
         Keying::held, 7, 15},
        // "2" reads as 2; a minus before it makes -2, counted from page 1.
        {"start field -2", tool::START_PAGE_FIELD,
         {"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "2", "Home", "minus"}, Keying::instant, 1, 15},
        {"start field all selected and replaced by 2", tool::START_PAGE_FIELD, {"ctrl+a", "2"}, Keying::instant, 2,
         15},
        // "3", then an "x" in front keeps 3 while the nines are typed; taking
        // the "x" away makes 39999999999 in one edit, too large for a page
        // number, so 3 stays.
        {"start field 39999999999", tool::START_PAGE_FIELD,
         {"End", "BackSpace", "BackSpace", "3", "Home", "x", "End", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9",
          "Home", "Delete"},
         Keying::instant, 3, 15},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.keys.empty()) {
            tool::editField(step.field, step.keys, step.keying);
        }
        EXPECT_EQ(removeAndReadOutput(output), withoutPages(20, step.expectedFirst, step.expectedLast));
    }
    EXPECT_EQ(pdftest::readBytes(input), inputBytes);
    EXPECT_TRUE(tool.isRunning());
}

TEST_F(ToolRemoval, CancelledDialogsKeepThePathsAndAwkwardPathsPassUnchanged) {
    // Characters a shell or a careless parser would act on, and letters
    // outside ASCII, in the folder and in the names.
    const std::string folder = sys::utf8FromPath(scratch.path()) + "/it's \"here\" $(touch pwned) `id` Ærø";
    fs::create_directory(sys::pathFromUtf8(folder));
    const std::string input = folder + "/Grüße & 'quotes' $HOME.pdf";
    const std::string output = folder + "/résumé – out ½.pdf";
    pdftest::writeNumberedPdf(sys::pathFromUtf8(input), 10);
    EXPECT_EQ(tool::darkPixelsOfPathRow(tool::INPUT_PATH_ROW), 0);
    EXPECT_EQ(tool::darkPixelsOfPathRow(tool::OUTPUT_PATH_ROW), 0);
    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", input));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output));
    // Both paths are shown beside their buttons.
    EXPECT_TRUE(desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::INPUT_PATH_ROW) > 0; }, 30s));
    EXPECT_TRUE(desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::OUTPUT_PATH_ROW) > 0; }, 30s));

    ASSERT_TRUE(tool::cancelFileChoice(tool::INPUT_FILE_BUTTON, "Select input file"));
    ASSERT_TRUE(tool::cancelFileChoice(tool::OUTPUT_FILE_BUTTON, "Select output file"));
    EXPECT_EQ(removeAndReadOutput(sys::pathFromUtf8(output)), withoutPages(10, 5, 8));
    EXPECT_EQ(pageNumbers(sys::pathFromUtf8(input)), numbersFromTo(1, 10));
    EXPECT_FALSE(fs::exists(sys::pathFromUtf8(folder) / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));

    // The input as output: written through a temporary file, so the
    // document is read in full before it is replaced.
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", input));
    EXPECT_EQ(removeAndReadOutput(sys::pathFromUtf8(input), true), withoutPages(10, 5, 8));
    EXPECT_EQ(pdftest::ScratchDir::entriesOf(sys::pathFromUtf8(folder)).size(), 2u) << "a temporary file was left behind";
}

TEST_F(ToolRemoval, ClosingTheWindowEndsTheToolWithStatusZero) {
    tool::requestClose(*window);
    EXPECT_EQ(tool.waitForExit(), 0) << tool.errors();
}

}  // namespace
