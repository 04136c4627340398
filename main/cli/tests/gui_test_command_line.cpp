// The tool's command line: what it prints and how it exits for --help,
// --version and mistakes, and a file given on it taken as the input file, as
// a desktop's "Open with" passes it.
#include "cli/Version.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct ConsoleCase {
    std::vector<std::string> arguments;
    int exitStatus;
    std::string output;           // exactly, or
    std::string outputMentions;   // a part of it
    std::string errorsMention;    // a part of standard error; empty: none at all
};

// Without a display: these answer on the console and never open a window
// (which would fail here and exit with 1).
TEST(CommandLine, AnswersHelpVersionAndMistakesOnTheConsole) {
    const std::vector<ConsoleCase> cases = {
        {{"--help"}, 0, "", "Usage: page-removal [INPUT.pdf]", ""},
        {{"-h"}, 0, "", "--version", ""},
        {{"--version"}, 0, std::string("page-removal ") + PAGE_REMOVAL_VERSION + "\n", "", ""},
        {{"--bogus"}, 2, "", "", "unknown option: --bogus"},
        {{"a.pdf", "b.pdf"}, 2, "", "", "more than one input file"},
    };
    for (const ConsoleCase& example : cases) {
        SCOPED_TRACE(example.arguments.front());
        pdftest::ScratchDir scratch;
        tool::RunningTool tool{scratch.path(), {"DISPLAY="}, example.arguments};
        EXPECT_EQ(tool.waitForExit(), example.exitStatus) << tool.errors();
        if (example.outputMentions.empty()) {
            EXPECT_EQ(tool.output(), example.output);
        } else {
            EXPECT_NE(tool.output().find(example.outputMentions), std::string::npos) << tool.output();
        }
        if (example.errorsMention.empty()) {
            EXPECT_EQ(tool.errors(), "");
        } else {
            EXPECT_NE(tool.errors().find(example.errorsMention), std::string::npos) << tool.errors();
            EXPECT_NE(tool.errors().find("\nTry 'page-removal --help' for more information.\n"), std::string::npos)
                << tool.errors();
            EXPECT_EQ(tool.errors().find("Usage: page-removal"), std::string::npos) << "the whole help again";
        }
    }
}

TEST(CommandLine, TheFileGivenIsShownBesideInputFileAndRemoveReadsIt) {
    pdftest::ScratchDir scratch;
    const fs::path input = scratch / "opened with the tool.pdf";
    const fs::path output = scratch / "result.pdf";
    pdftest::writeNumberedPdf(input, 12);
    const std::string inputBytes = pdftest::readBytes(input);

    tool::RunningTool tool{scratch.path(), {}, {input.string()}};
    ASSERT_TRUE(tool.waitForWindow());
    EXPECT_TRUE(desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::INPUT_PATH_ROW) > 0; }, 30s));
    EXPECT_EQ(tool::darkPixelsOfPathRow(tool::OUTPUT_PATH_ROW), 0);

    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string()));
    EXPECT_TRUE(tool::removeAndDismiss("Information")) << tool.errors();
    ASSERT_TRUE(fs::exists(output));
    EXPECT_EQ(pdftest::pageNumbers(output), pdftest::withoutPages(12, 5, 8));
    EXPECT_EQ(pdftest::readBytes(input), inputBytes);
}

// A stale "Open with" or a mistyped name: the window opens with the name
// shown, and "Remove" says what is wrong instead of ending the tool.
TEST(CommandLine, AFileThatDoesNotExistIsTakenAndRemoveReportsIt) {
    pdftest::ScratchDir scratch;
    const fs::path output = scratch / "result.pdf";
    tool::RunningTool tool{scratch.path(), {}, {(scratch / "gone.pdf").string()}};
    ASSERT_TRUE(tool.waitForWindow());
    EXPECT_TRUE(desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::INPUT_PATH_ROW) > 0; }, 30s));

    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string()));
    EXPECT_TRUE(tool::removeAndDismiss("Error"));
    EXPECT_FALSE(fs::exists(output));
    EXPECT_TRUE(tool.isRunning());
}

}  // namespace
