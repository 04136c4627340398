// Password-protected inputs with the real tool and the real zenity: the
// password is asked for when the file is chosen, asked again when wrong,
// and the output keeps the input's protection. The password never shows up
// in the arguments, the output or the files of the tool and its dialogs.
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/ProcessStat.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Three encrypted twelve-page fixtures are written afresh for each test, and a running tool is
// driven through its file and password dialogs. The tests judge the result in two ways: by pixels
// and windows on the screen, and by opening the output with QPDF under different passwords. Leaks
// are searched for in the live processes while dialogs are open, and in the files once the
// removals are done. The tool must have shown its window before a file is chosen, and a password
// dialog is answered only after an input was chosen.
const std::string USER_PASSWORD = "Tr0ub4dor&3 x";
const std::string OWNER_PASSWORD = "owner-only-Kq7";
const std::string WRONG_PASSWORD = "not-it-42";

// Grants every permission and full printing, as the RC4 variant does, so those two fixtures differ
// in the encryption and not in what a reader may do.
void aes256(QPDFWriter& writer) {
    writer.setR6EncryptionParameters(USER_PASSWORD.c_str(), OWNER_PASSWORD.c_str(), true, true, true, true, true,
                                     true, qpdf_r3p_full, true);
}

void rc4With128Bits(QPDFWriter& writer) {
    writer.setR3EncryptionParametersInsecure(USER_PASSWORD.c_str(), OWNER_PASSWORD.c_str(), true, true, true, true,
                                             true, true, qpdf_r3p_full);
}

// Unlike the other two, this one denies text extraction (the second flag) and allows only
// low-resolution printing, so the document carries real restrictions.
void ownerPasswordOnly(QPDFWriter& writer) {
    writer.setR6EncryptionParameters("", OWNER_PASSWORD.c_str(), true, false, true, true, true, true, qpdf_r3p_low,
                                     true);
}

// The pages of a file opened with `password` (nullptr: none), or the
// library's error code when it does not open.
struct Opened {
    std::vector<int> pages;
    int errorCode = -1;
};
// Page numbers are read inside the lambda because `document` lives only there. An exception from
// QPDF ends up as the outcome's error code, so callers can compare a refused password with
// `qpdf_e_password`.
Opened openWith(const fs::path& file, const char* password) {
    Opened opened;
    const auto outcome = pdftest::runCaught([&] {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processFile(file.c_str(), password);
        for (auto& page : document.getAllPages()) {
            opened.pages.push_back(pdftest::pageNumberOf(page));
        }
    });
    opened.errorCode = outcome.qpdfErrorCode;
    return opened;
}

// Reads to the end of the stream instead of asking for a size, since files under /proc report a
// size of zero. Binary mode keeps the NUL bytes between arguments. A file that cannot be opened
// gives an empty string.
std::string fileContents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolPasswords : public ::testing::Test {
protected:
    void SetUp() override {
        pdftest::writeNumberedPdf(scratch / "aes.pdf", 12, {}, aes256);
        pdftest::writeNumberedPdf(scratch / "rc4.pdf", 12, {}, rc4With128Bits);
        pdftest::writeNumberedPdf(scratch / "owner.pdf", 12, {}, ownerPasswordOnly);
        ASSERT_TRUE(tool.waitForWindow().has_value());
    }

    // A failed ASSERT here leaves only this helper: the failure is recorded, but the calling test
    // goes on with its next line.
    void chooseInput(const std::string& name) {
        ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", (scratch / name).string()));
    }

    // The line beside "Remove" shows (the page count was read).
    bool previewShown() {
        return desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::REMOVAL_PREVIEW_ROW) > 0; }, 10s);
    }

    // Where the password must never be: the arguments and environment of
    // the tool and every process it started (its process group), and what
    // the tool printed.
    void expectPasswordNowhere(const std::string& password) {
        int processes = 0;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            // Process folders have purely numeric names: "1234" passes, while "self" or "meminfo"
            // is skipped.
            if (name.find_first_not_of("0123456789") != std::string::npos) {
                continue;  // not a process
            }
            const auto stat = test_process::readProcessStat(entry.path());
            // Processes can end between the listing and this read, so a missing stat is skipped.
            // The comparison relies on the tool leading its own process group, whose number is
            // then its process id.
            if (!stat || stat->processGroup != tool.processId()) {
                continue;
            }
            ++processes;
            for (const char* part : {"cmdline", "environ"}) {
                EXPECT_EQ(fileContents(entry.path() / part).find(password), std::string::npos)
                    << "the password is in " << (entry.path() / part);
            }
        }
        // Without this, a search that matched no process would pass without having looked at
        // anything.
        EXPECT_GE(processes, 1) << "the tool's processes were not found";
        EXPECT_EQ(tool.output().find(password), std::string::npos);
        EXPECT_EQ(tool.errors().find(password), std::string::npos);
    }

    // No file of the scratch folder or of the tool's logs holds the password.
    void expectPasswordInNoFile(const std::string& password) {
        // The tool's folder is searched along with the documents, so whatever the tool writes
        // there besides its output counts too.
        for (const fs::path& folder : {scratch.path(), logs.path()}) {
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                if (entry.is_regular_file()) {
                    EXPECT_EQ(fileContents(entry.path()).find(password), std::string::npos)
                        << "the password is in " << entry.path();
                }
            }
        }
    }

    pdftest::ScratchDir scratch;
    pdftest::ScratchDir logs;
    // Declared after `logs` because it is constructed from that folder's path; members are
    // destroyed in reverse order, so the tool goes before the folders do.
    tool::RunningTool tool{logs.path()};
};

TEST_F(ToolPasswords, TheRightPasswordRemovesThePagesAndTheOutputNeedsItToo) {
    const fs::path output = scratch / "out.pdf";
    for (const std::string input : {"aes.pdf", "rc4.pdf"}) {
        SCOPED_TRACE(input);
        chooseInput(input);
        // A wrong password first: the dialog comes again and says so.
        ASSERT_TRUE(desktop::waitForWindow(tool::passwordDialogTitle(input)).has_value());
        expectPasswordNowhere(USER_PASSWORD);
        ASSERT_TRUE(tool::answerPasswordDialog(tool::passwordDialogTitle(input), WRONG_PASSWORD));
        ASSERT_TRUE(desktop::waitForWindow(tool::passwordDialogTitle(input, true)).has_value());
        expectPasswordNowhere(WRONG_PASSWORD);
        ASSERT_TRUE(tool::answerPasswordDialog(tool::passwordDialogTitle(input, true), USER_PASSWORD));
        EXPECT_TRUE(previewShown());
        // Each input its own output (another input's goes).
        ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output.string()));

        fs::remove(output);
        EXPECT_TRUE(tool::removeAndDismiss("Information")) << tool.errors();
        EXPECT_EQ(openWith(output, USER_PASSWORD.c_str()).pages, pdftest::withoutPages(12, 5, 8));
        EXPECT_EQ(openWith(output, OWNER_PASSWORD.c_str()).pages, pdftest::withoutPages(12, 5, 8));
        EXPECT_EQ(openWith(output, nullptr).errorCode, qpdf_e_password);
        EXPECT_EQ(openWith(output, WRONG_PASSWORD.c_str()).errorCode, qpdf_e_password);
        expectPasswordNowhere(USER_PASSWORD);
        expectPasswordNowhere(WRONG_PASSWORD);
    }
    expectPasswordInNoFile(USER_PASSWORD);
    expectPasswordInNoFile(WRONG_PASSWORD);
    EXPECT_TRUE(tool.isRunning());
}

TEST_F(ToolPasswords, AnOwnerPasswordAloneOpensWithoutAsking) {
    chooseInput("owner.pdf");
    // Waiting for the page count first gives the next check its meaning: the input has been read
    // by then, so a password dialog would already have been needed.
    EXPECT_TRUE(previewShown());
    EXPECT_TRUE(desktop::visibleWindowsNamed(tool::passwordDialogTitle("owner.pdf")).empty());
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", (scratch / "out.pdf").string()));
    EXPECT_TRUE(desktop::visibleWindowsNamed(tool::passwordDialogTitle("owner.pdf")).empty());
    EXPECT_TRUE(tool::removeAndDismiss("Information")) << tool.errors();
    EXPECT_EQ(openWith(scratch / "out.pdf", nullptr).pages, pdftest::withoutPages(12, 5, 8));
}

TEST_F(ToolPasswords, CancelOrThreeWrongPasswordsLeaveNoInputChosen) {
    // The line of a window without input: what to do first.
    const auto line = [] { return tool::screenRegion(50 + 180, 50 + tool::REMOVAL_PREVIEW_ROW, 500 - 180, 50); };
    ASSERT_TRUE(desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::REMOVAL_PREVIEW_ROW) > 0; }, 30s));
    const auto firstStep = line();
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", (scratch / "out.pdf").string()));
    {
        SCOPED_TRACE("cancel");
        chooseInput("aes.pdf");
        ASSERT_TRUE(tool::cancelPasswordDialog(tool::passwordDialogTitle("aes.pdf")));
        EXPECT_TRUE(desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::INPUT_PATH_ROW) == 0; }, 30s));
        EXPECT_TRUE(desktop::waitUntil([&] { return line() == firstStep; }, 30s)) << "the line is not back to the first step";
        // Nothing more is said: no message box, no dialog.
        EXPECT_FALSE(desktop::waitForMessageBox("Error", 1s).has_value());
        EXPECT_FALSE(desktop::messageBox("Information").has_value());
        // "Remove" finds no input.
        EXPECT_TRUE(tool::removeAndDismiss("Error"));
        EXPECT_FALSE(fs::exists(scratch / "out.pdf"));
    }
    {
        SCOPED_TRACE("three wrong passwords");
        chooseInput("rc4.pdf");
        ASSERT_TRUE(tool::answerPasswordDialog(tool::passwordDialogTitle("rc4.pdf"), WRONG_PASSWORD));
        ASSERT_TRUE(tool::answerPasswordDialog(tool::passwordDialogTitle("rc4.pdf", true), WRONG_PASSWORD));
        ASSERT_TRUE(tool::answerPasswordDialog(tool::passwordDialogTitle("rc4.pdf", true), WRONG_PASSWORD));
        // The file is given up, with a word why.
        EXPECT_TRUE(desktop::dismissMessageBox("Error"));
        EXPECT_TRUE(desktop::waitUntil([] { return tool::darkPixelsOfPathRow(tool::INPUT_PATH_ROW) == 0; }, 30s));
        EXPECT_TRUE(desktop::visibleWindowsNamed(tool::passwordDialogTitle("rc4.pdf", true)).empty());
        EXPECT_FALSE(fs::exists(scratch / "out.pdf"));
    }
    EXPECT_TRUE(tool.isRunning());
}

}  // namespace
