// The real tool with page fields whose text is not exactly a page number:
// the field is marked, the line beside "Remove" names the number "Remove"
// uses and why (compared pixel for pixel with the same words drawn by a
// window of the toolkit in this test), and "Remove" removes that range.
#include "engine/tests/support/PdfTestSupport.h"
#include "gui/DrubbWindow.h"
#include "gui/form/RemovalLine.h"
#include "gui/pictures/PageFrameLook.h"
#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"

#include "AnimationWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pdftest::withoutPages;
using tool::Keying;
namespace fs = std::filesystem;

// The line's place: from (180, 180) of the tool's window (at (50, 50)) to
// its right edge, down to the strip; the reference window lies beside it.
constexpr int REFERENCE_X = 620;
constexpr int LINE_LEFT = 180;
constexpr int LINE_TOP = 175;
constexpr int LINE_WIDTH = 500 - LINE_LEFT;
const int LINE_BOTTOM = 180 + gui::DrubbWindow::removalPreviewRoom();

// The amber frame of a marked field (PageFieldLook.h), give or take the
// blending of its edge.
bool isAmber(std::uint32_t pixel) {
    const std::uint32_t red = (pixel >> 16) & 0xFF;
    const std::uint32_t green = (pixel >> 8) & 0xFF;
    const std::uint32_t blue = pixel & 0xFF;
    return red > 200 && green > 110 && green < 210 && blue < 80;
}

int amberPixelsOf(tool::ScreenPoint field) {
    int amber = 0;
    for (const std::uint32_t pixel : tool::fieldPixels(field)) {
        amber += isAmber(pixel) ? 1 : 0;
    }
    return amber;
}

class ToolFieldNotes : public ::testing::Test {
protected:
    void SetUp() override {
        window = tool.waitForWindow();
        ASSERT_TRUE(window.has_value());
    }

    std::vector<std::uint32_t> lineOf(int windowX) {
        return tool::screenRegion(windowX + LINE_LEFT, 50 + LINE_TOP, LINE_WIDTH, LINE_BOTTOM - LINE_TOP);
    }

    // Whether the tool shows `text` beside "Remove" now, laid out as the
    // tool lays it out: the reference window draws it beside the tool's.
    bool lineIs(const std::string& text, const std::string& warning = "") {
        std::vector<gui::RemovalLinePart> parts{{text, false}};
        if (!warning.empty()) {
            parts.push_back({warning, true});
        }
        const gui::RemovalLineLayout layout =
            gui::layoutRemovalLine(parts, gui::DrubbWindow::removalPreviewRoom());
        for (int frame = 0; frame < 2; ++frame) {
            int y = 180;
            for (std::size_t index = 0; index < layout.lines.size(); ++index) {
                reference.draw_text({LINE_LEFT, y}, layout.lines[index],
                                    layout.warning[index] ? gui::page_look::REMOVED_NUMBER : Vantor::Color::black,
                                    layout.fontSize, Vantor::Font::arial);
                y += layout.lineHeight;
            }
            reference.next_frame();
        }
        const auto shown = lineOf(50);
        return !shown.empty() && shown == lineOf(REFERENCE_X);
    }

    // Whether the tool comes to show `text` beside "Remove", within a
    // generous time.
    bool showsLine(const std::string& text, const std::string& warning = "") {
        return desktop::waitUntil([&] { return lineIs(text, warning); }, 15s);
    }

    std::vector<int> removeAndReadOutput(const fs::path& output) {
        fs::remove(output);
        EXPECT_TRUE(tool::removeAndDismiss("Information")) << "no \"Done!\"; the tool's errors: " << tool.errors();
        return fs::exists(output) ? pdftest::pageNumbers(output) : std::vector<int>{};
    }

    pdftest::ScratchDir scratch;
    tool::RunningTool tool{scratch.path()};
    std::optional<std::string> window;
    // Beside the tool's window (grown to 500 x 400 for the strip).
    Vantor::AnimationWindow reference{REFERENCE_X, 50, 500, 400, "reference"};
};

// Each kind of text a user may type where a page number goes. The number
// in force is the last text that read as one: deleting a text character by
// character passes through its shorter forms ("12" on the way from "12abc"
// to "" leaves 1).
TEST_F(ToolFieldNotes, TheLineNamesTheNumberInForceAndRemoveUsesIt) {
    const fs::path input = scratch / "twenty.pdf";
    const fs::path output = scratch / "out.pdf";
    pdftest::writeNumberedPdf(input, 20);
    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", input.string()));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string()));
    ASSERT_TRUE(showsLine("Removes pages 5\u20138 of 20"));
    EXPECT_FALSE(lineIs("Removes pages 5\u20139 of 20")) << "the comparison must tell texts apart";
    EXPECT_EQ(amberPixelsOf(tool::START_PAGE_FIELD), 0);
    EXPECT_EQ(amberPixelsOf(tool::END_PAGE_FIELD), 0);

    struct Step {
        std::string text;  // what the field shows afterwards
        tool::ScreenPoint field;
        std::vector<std::string> keys;
        Keying keying;
        std::string line;
        int first;  // the pages expected to be gone
        int last;
    };
    const std::vector<Step> steps = {
        {"1-3", tool::START_PAGE_FIELD, {"End", "BackSpace", "1", "minus", "3"}, Keying::held,
         "Removes pages 1\u20138 of 20\nFirst page: \"1-3\" is not a page number; using 1", 1, 8},
        {"6,11", tool::START_PAGE_FIELD, {"End", "BackSpace", "BackSpace", "BackSpace", "6", "comma", "1", "1"},
         Keying::instant, "Removes pages 6\u20138 of 20\nFirst page: \"6,11\" is not a page number; using 6", 6, 8},
        {"", tool::START_PAGE_FIELD, {"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}, Keying::held,
         "Removes pages 6\u20138 of 20\nFirst page is empty; using 6", 6, 8},
        {"x", tool::START_PAGE_FIELD, {"x"}, Keying::instant,
         "Removes pages 6\u20138 of 20\nFirst page: \"x\" is not a page number; using 6", 6, 8},
        // Both fields at once: one note for each.
        {"12abc", tool::END_PAGE_FIELD, {"End", "BackSpace", "1", "2", "a", "b", "c"}, Keying::instant,
         "Removes pages 6\u201312 of 20\nFirst page: \"x\" is not a page number; using 6\nLast page: \"12abc\" is "
         "not a page number; using 12",
         6, 12},
        {"2", tool::START_PAGE_FIELD, {"End", "BackSpace", "2"}, Keying::held,
         "Removes pages 2\u201312 of 20\nLast page: \"12abc\" is not a page number; using 12", 2, 12},
        {"8.5", tool::END_PAGE_FIELD,
         {"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "8", "period", "5"}, Keying::held,
         "Removes pages 2\u20138 of 20\nLast page: \"8.5\" is not a page number; using 8", 2, 8},
        {"9", tool::END_PAGE_FIELD, {"End", "BackSpace", "BackSpace", "BackSpace", "9"}, Keying::instant,
         "Removes pages 2\u20139 of 20", 2, 9},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("field text \"" + step.text + "\"");
        tool::editField(step.field, step.keys, step.keying);
        EXPECT_TRUE(showsLine(step.line));
        // Marked while its text is not a page number; the other field as its own text says.
        EXPECT_EQ(amberPixelsOf(step.field) > 0, step.text != "2" && step.text != "9");
        EXPECT_EQ(removeAndReadOutput(output), withoutPages(20, step.first, step.last));
    }
    EXPECT_EQ(amberPixelsOf(tool::START_PAGE_FIELD), 0);
    EXPECT_EQ(amberPixelsOf(tool::END_PAGE_FIELD), 0);
}

// The input chosen as the output after the save dialog's question: the line
// warns before anything is written, in red, and "Remove" replaces the
// input; then the output is gone, and "Remove" again asks for one rather
// than cutting the shortened file once more.
TEST_F(ToolFieldNotes, TheLineWarnsWhenRemoveWritesOverTheInputAndRemoveAgainAsksFirst) {
    const fs::path input = scratch / "ten.pdf";
    pdftest::writeNumberedPdf(input, 10);
    fs::create_symlink(input, scratch / "link to ten.pdf");
    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", input.string()));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", (scratch / "other.pdf").string()));
    EXPECT_TRUE(showsLine("Removes pages 5\u20138 of 10"));
    // By another name of the same file.
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file",
                                 (scratch / "link to ten.pdf").string()));
    EXPECT_TRUE(showsLine("Removes pages 5\u20138 of 10",
                          "Writes over the input file: the pages it removes are lost for good"));
    EXPECT_EQ(pdftest::pageNumbers(input), pdftest::numbersFromTo(1, 10));
    EXPECT_TRUE(tool::removeAndDismiss("Information")) << tool.errors();
    EXPECT_EQ(pdftest::pageNumbers(input), withoutPages(10, 5, 8));

    EXPECT_TRUE(desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::OUTPUT_PATH_ROW) == 0; }, 30s))
        << "the output is still shown";
    EXPECT_TRUE(tool::cancelFileChoice(tool::REMOVE_BUTTON, "Select output file"));
    EXPECT_EQ(pdftest::pageNumbers(input), withoutPages(10, 5, 8)) << "a second \"Remove\" cut the input again";
}

// A range that takes every page: said first, in red, and "Done!" says it
// again; the output, a PDF without pages, is written as asked.
TEST_F(ToolFieldNotes, RemovingEveryPageIsWarnedOfFirst) {
    const fs::path input = scratch / "four.pdf";
    const fs::path output = scratch / "out.pdf";
    pdftest::writeNumberedPdf(input, 4);
    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", input.string()));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string()));
    ASSERT_TRUE(showsLine("Pages 5\u20138 are not in this 4-page document"));
    tool::editField(tool::START_PAGE_FIELD, {"End", "BackSpace", "1"}, Keying::held);
    EXPECT_TRUE(showsLine("Removes pages 1\u20134 of 4",
                          "The output will have no pages, which most PDF readers will not open"));
    EXPECT_TRUE(tool::removeAndDismiss("Information")) << tool.errors();
    EXPECT_TRUE(fs::exists(output));
}

// A new input never writes where the last one's result went: its output is
// gone, and "Remove" asks for one, offering a name beside the new input.
TEST_F(ToolFieldNotes, ANewInputNeverWritesToTheOutputOfTheLastOne) {
    const fs::path first = scratch / "first.pdf";
    const fs::path second = scratch / "second.pdf";
    const fs::path output = scratch / "out.pdf";
    pdftest::writeNumberedPdf(first, 10);
    pdftest::writeNumberedPdf(second, 12);
    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", first.string()));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string()));
    EXPECT_EQ(removeAndReadOutput(output), withoutPages(10, 5, 8));

    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", second.string()));
    EXPECT_TRUE(showsLine("Removes pages 5\u20138 of 12"));
    EXPECT_TRUE(desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::OUTPUT_PATH_ROW) == 0; }, 30s))
        << "the first input's output is still shown";
    EXPECT_TRUE(tool::cancelFileChoice(tool::REMOVE_BUTTON, "Select output file"));
    EXPECT_EQ(pdftest::pageNumbers(output), withoutPages(10, 5, 8)) << "the first result was written over";

    // Chosen from "Remove" itself, the output is written at once.
    ASSERT_TRUE(tool::pressButton(tool::REMOVE_BUTTON, tool::zenityShows("Select output file")));
    const fs::path secondOutput = scratch / "second out.pdf";
    ASSERT_TRUE(desktop::chooseFileInDialog("Select output file", secondOutput.string()).closed);
    EXPECT_TRUE(desktop::dismissMessageBox("Information")) << tool.errors();
    EXPECT_TRUE(tool::waitUntilBack(tool::REMOVE_BUTTON));
    EXPECT_EQ(pdftest::pageNumbers(secondOutput), withoutPages(12, 5, 8));
    EXPECT_EQ(pdftest::pageNumbers(output), withoutPages(10, 5, 8));
}

}  // namespace
