// The file-dialog module against the real zenity on the test's Xvfb, answered
// with real key presses.
#include "engine/tests/support/PdfTestSupport.h"
#include "gui/dialogs/FileDialogLinux.h"
#include "system/Utf8Path.h"
#include "tests/support/DesktopDialogs.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Choice = std::optional<fs::path>;

// The title does double duty: the tests pass the same text to the desktop helpers to name the
// dialog they answer, so a change here must be repeated in the literals below.
const gui::FileDialogRequest OPEN_REQUEST{"Select input file", "", {{"*.pdf"}, "PDF files"}};
const gui::FileDialogRequest SAVE_REQUEST{"Select output file", "", {{"*.pdf"}, "PDF files"}};

// Every character a shell or a naive parser would treat specially, and
// letters outside ASCII.
const std::string AWKWARD_NAME = "it's \"my\" $(touch pwned) `id` Grüße – ½ &;|.pdf";

class FileDialogTest : public ::testing::Test {
protected:
    void TearDown() override { desktop::killChildrenRunning("zenity"); }

    // The dialog blocks, so it runs on a thread of its own while the test
    // answers it.
    static std::future<Choice> show(Choice (*dialog)(const gui::FileDialogRequest&), const gui::FileDialogRequest& request) {
        // An explicit async launch is needed: under the default policy the call could be deferred
        // until get(), and no dialog would be open for the test to answer. The request is captured
        // by copy, so the thread does not depend on the caller's reference.
        return std::async(std::launch::async, [dialog, request] { return dialog(request); });
    }

    // The dialog's answer; a dialog still open after a while is killed, so
    // that a failing test cannot hang.
    static Choice answerOf(std::future<Choice>& pending) {
        if (pending.wait_for(20s) != std::future_status::ready) {
            // Records the failure without returning, so the kill and the get() below still run.
            ADD_FAILURE() << "the dialog did not return";
            // Ending the process is what lets the blocked dialog call return; otherwise get()
            // would wait on it without limit.
            desktop::killChildrenRunning("zenity");
        }
        // get() empties the future, so each pending dialog can be passed here only once.
        return pending.get();
    }

    // GoogleTest builds a new fixture object for each test, so no two tests share this member.
    pdftest::ScratchDir scratch;
};

TEST_F(FileDialogTest, OpenReturnsTheChosenPathCharacterForCharacter) {
    const std::string path = sys::utf8FromPath(scratch.path()) + "/" + AWKWARD_NAME;
    pdftest::writeNumberedPdf(sys::pathFromUtf8(path), 1);

    auto pending = show(gui::openFileDialog, OPEN_REQUEST);
    ASSERT_TRUE(desktop::chooseFileInDialog("Select input file", path).closed);
    const Choice chosen = answerOf(pending);

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(sys::utf8FromPath(*chosen), path);
    // Had a shell expanded the name, its $(touch pwned) part would have left a file of that name
    // in the shell's working directory; both the scratch folder and the test's own directory are
    // checked.
    EXPECT_FALSE(fs::exists(scratch / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(FileDialogTest, SaveReturnsANewPathWithoutCreatingTheFile) {
    const std::string path = sys::utf8FromPath(scratch.path()) + "/" + AWKWARD_NAME;

    auto pending = show(gui::saveFileDialog, SAVE_REQUEST);
    const auto answer = desktop::chooseFileInDialog("Select output file", path);
    ASSERT_TRUE(answer.closed);
    const Choice chosen = answerOf(pending);

    // Nothing exists at this path yet, so there is nothing to replace; the next test covers the
    // opposite case.
    EXPECT_FALSE(answer.replaceAsked);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(sys::utf8FromPath(*chosen), path);
    EXPECT_FALSE(fs::exists(sys::pathFromUtf8(path)));
}

TEST_F(FileDialogTest, SaveOverAnExistingFileAsksFirstAndLeavesTheFileAlone) {
    const fs::path existing = scratch / "existing.pdf";
    pdftest::writeBytes(existing, "old content");

    auto pending = show(gui::saveFileDialog, SAVE_REQUEST);
    const auto answer = desktop::chooseFileInDialog("Select output file", existing.string());
    ASSERT_TRUE(answer.closed);
    const Choice chosen = answerOf(pending);

    EXPECT_TRUE(answer.replaceAsked);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, existing);
    // Agreeing to replace only yields the path: the old bytes must survive until a caller writes
    // there.
    EXPECT_EQ(pdftest::readBytes(existing), "old content");
}

TEST_F(FileDialogTest, CancellingEitherDialogReturnsNothing) {
    using Dialog = Choice (*)(const gui::FileDialogRequest&);
    const std::pair<Dialog, gui::FileDialogRequest> dialogs[] = {{gui::openFileDialog, OPEN_REQUEST},
                                                            {gui::saveFileDialog, SAVE_REQUEST}};
    for (const auto& [dialog, request] : dialogs) {
        // Each dialog is answered and its result collected before the next one opens, so only one
        // waits at a time.
        auto pending = show(dialog, request);
        ASSERT_TRUE(desktop::cancelFileDialog(request.title));
        EXPECT_EQ(answerOf(pending), std::nullopt) << request.title;
    }
}

}  // namespace
