// What the real tool does when a removal cannot be done: an "Error" box that
// names the problem, no output, the input untouched, and the tool runs on.
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"
#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class ToolFailures : public ::testing::Test {
protected:
    void SetUp() override {
        pdftest::writeNumberedPdf(scratch / "good.pdf", 10);
        pdftest::writeBytes(scratch / "notes.pdf", "These are notes, not a PDF.\n");
        pdftest::writeNumberedPdf(scratch / "secret.pdf", 10, {}, [](QPDFWriter& writer) {
            writer.setR6EncryptionParameters("open sesame", "owner", true, true, true, true, true, true,
                                             qpdf_r3p_full, true);
        });
        pdftest::writeRepairableDamagedPdf(scratch / "damaged.pdf", 10);
        fs::create_directory(scratch / "gone");
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            if (entry.is_regular_file()) {
                inputsBefore[entry.path().filename().string()] = pdftest::readBytes(entry.path());
            }
        }
        window = tool.waitForWindow();
        ASSERT_TRUE(window.has_value());
    }

    // No file was written or changed, and the tool still runs.
    void expectNothingWritten() {
        EXPECT_TRUE(tool.isRunning()) << tool.errors();
        std::set<std::string> expected;
        for (const auto& [name, bytes] : inputsBefore) {
            expected.insert(name);
            EXPECT_EQ(pdftest::readBytes(scratch / name), bytes) << name << " was changed";
        }
        if (fs::exists(scratch / "gone")) {
            expected.insert("gone");
        }
        EXPECT_EQ(scratch.entries(), expected);
    }

    pdftest::ScratchDir scratch;
    std::map<std::string, std::string> inputsBefore;
    pdftest::ScratchDir logs;
    tool::RunningTool tool{logs.path()};
    std::optional<std::string> window;
};

TEST_F(ToolFailures, EveryFailureShowsAnErrorAndTheToolRunsOn) {
    {
        SCOPED_TRACE("nothing chosen yet");
        EXPECT_TRUE(tool::removeAndDismiss("Error"));
        expectNothingWritten();
    }
    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", (scratch / "good.pdf").string()));
    {
        SCOPED_TRACE("no output chosen yet");
        // "Remove" asks for one first; cancelled, it does nothing.
        EXPECT_TRUE(tool::cancelFileChoice(tool::REMOVE_BUTTON, "Select output file"));
        expectNothingWritten();
    }
    {
        SCOPED_TRACE("the output's folder is gone");
        ASSERT_TRUE(
            tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", (scratch / "gone" / "out.pdf").string()));
        fs::remove(scratch / "gone");
        EXPECT_TRUE(tool::removeAndDismiss("Error"));
        expectNothingWritten();
    }
    for (const char* input : {"notes.pdf", "secret.pdf", "missing.pdf"}) {
        SCOPED_TRACE(input);
        ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", (scratch / input).string()));
        if (std::string(input) == "secret.pdf") {
            // Without its password the file is not taken.
            EXPECT_TRUE(tool::cancelPasswordDialog(tool::passwordDialogTitle(input)));
        }
        // Each input its own output (another input's goes).
        ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", (scratch / "out.pdf").string()));
        EXPECT_TRUE(tool::removeAndDismiss("Error"));
        expectNothingWritten();
    }
}

// Files dragged from a file manager: a folder or a file that is no PDF is
// taken as the input like a chosen one, and "Remove" says what is wrong.
TEST_F(ToolFailures, ADroppedFolderOrNonPdfGivesAnErrorOnRemove) {
    for (const char* dropped : {"gone", "notes.pdf"}) {
        SCOPED_TRACE(dropped);
        // The line beside "Remove" tells why the input cannot be read, in
        // other words for a folder than for a file that is no PDF.
        const auto line = [] { return tool::screenRegion(50 + 180, 50 + tool::REMOVAL_PREVIEW_ROW, 500 - 180, 50); };
        const auto shownBefore = line();
        ASSERT_TRUE(tool::dropFilesOnto(*window, {(scratch / dropped).string(), (scratch / "good.pdf").string()},
                                        300, 250));
        EXPECT_TRUE(desktop::waitUntil([&] { return line() != shownBefore; }, 30s));
        EXPECT_GT(tool::darkPixelsOfPathRow(tool::INPUT_PATH_ROW), 0);
        // Each input its own output (another input's goes).
        ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", (scratch / "out.pdf").string()));
        EXPECT_TRUE(tool::removeAndDismiss("Error"));
        expectNothingWritten();
    }
    // The same drop with the good file first removes its pages.
    ASSERT_TRUE(tool::dropFilesOnto(*window, {(scratch / "good.pdf").string(), (scratch / "notes.pdf").string()},
                                    300, 250));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", (scratch / "out.pdf").string()));
    EXPECT_TRUE(tool::removeAndDismiss("Information"));
    EXPECT_EQ(pdftest::pageNumbers(scratch / "out.pdf"), (std::vector<int>{1, 2, 3, 4, 9, 10}));
}

TEST_F(ToolFailures, ARepairedInputIsReportedWithTheDoneMessageAndKeptOffTheConsole) {
    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", (scratch / "good.pdf").string()));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", (scratch / "out.pdf").string()));

    // The size of the "Information" box "Remove" brings up.
    const auto informationSize = [] {
        tool::pressButton(tool::REMOVE_BUTTON, [] { return desktop::messageBox("Information").has_value(); });
        const auto box = desktop::waitForMessageBox("Information");
        const auto size = box ? desktop::windowSize(*box) : std::pair{0, 0};
        EXPECT_TRUE(desktop::dismissMessageBox("Information"));
        tool::waitUntilBack(tool::REMOVE_BUTTON);
        return size;
    };
    const auto plainSize = informationSize();  // the box that says no more than "Done!"
    ASSERT_GT(plainSize.second, 0);

    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", (scratch / "damaged.pdf").string()));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", (scratch / "out.pdf").string()));
    const auto repairedSize = informationSize();

    EXPECT_EQ(pdftest::pageNumbers(scratch / "out.pdf"), (std::vector<int>{1, 2, 3, 4, 9, 10}));
    // "Done!", a blank line and a sentence make a taller box.
    EXPECT_GT(repairedSize.second, plainSize.second);
    EXPECT_EQ(tool.errors(), "");
    EXPECT_EQ(tool.output().find("WARNING"), std::string::npos) << tool.output();
    EXPECT_TRUE(tool.isRunning());
}

TEST(ToolWithoutFileDialogs, SaysWhatToInstallAndRunsOn) {
    pdftest::ScratchDir scratch;
    fs::create_directory(scratch / "bin");  // a PATH with neither zenity nor kdialog
    tool::RunningTool tool(scratch.path(), {"PATH=" + (scratch / "bin").string()});
    ASSERT_TRUE(tool.waitForWindow().has_value());
    for (const tool::ScreenPoint button : {tool::INPUT_FILE_BUTTON, tool::OUTPUT_FILE_BUTTON}) {
        EXPECT_TRUE(tool::pressAndDismiss(button, "Error"));
        EXPECT_TRUE(tool.isRunning()) << tool.errors();
    }
}

// Without a display SDL would open the window on its offscreen driver, where
// no one could see or close it.
TEST(ToolWithoutDisplay, SaysSoOnOneLineAndExitsWithStatusOne) {
    pdftest::ScratchDir scratch;
    fs::create_directory(scratch / "runtime");
    fs::permissions(scratch / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // XDG_RUNTIME_DIR as a desktop session has it, so that no library
    // complains about its absence.
    tool::RunningTool tool(scratch.path(), {"DISPLAY=", "XDG_RUNTIME_DIR=" + (scratch / "runtime").string()});
    EXPECT_EQ(tool.waitForExit(), 1);
    const std::string errors = tool.errors();
    EXPECT_EQ(errors.rfind("Cannot open the page removal window: ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

}  // namespace
