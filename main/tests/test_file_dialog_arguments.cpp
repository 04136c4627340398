// The command lines of the dialog programs. Showing the dialogs is tested
// against the real zenity in gui_test_file_dialog.cpp.
#include "FileDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// The empty second field is the starting path: zenity then gets no --filename, while kdialog gets
// "." in its place.
const FileDialogRequest PDF_REQUEST{"Select input file", "", {{"*.pdf"}, "PDF files"}};

TEST(ZenityArguments, AskForOneFileWithAPdfFilter) {
    EXPECT_EQ(zenityArguments(DialogMode::open, PDF_REQUEST),
              (Arguments{"zenity", "--file-selection", "--title=Select input file", "--file-filter=PDF files | *.pdf"}));
}

// Saving differs from opening by two arguments, placed between the title and the filter; comparing
// whole vectors fixes their order as well.
TEST(ZenityArguments, SaveAsksBeforeReplacingAFile) {
    EXPECT_EQ(zenityArguments(DialogMode::save, PDF_REQUEST),
              (Arguments{"zenity", "--file-selection", "--title=Select input file", "--save", "--confirm-overwrite",
                         "--file-filter=PDF files | *.pdf"}));
}

// A title of "--help" must arrive as "--title=--help": as a separate argument it could be read as
// an option. Two patterns also show that they are joined by a space.
TEST(ZenityArguments, KeepValuesThatLookLikeOptionsAttachedToTheirOption) {
    const FileDialogRequest request{"--help", "--version", {{"*.pdf", "*.PDF"}, "-x"}};
    EXPECT_EQ(zenityArguments(DialogMode::open, request),
              (Arguments{"zenity", "--file-selection", "--title=--help", "--filename=--version",
                         "--file-filter=-x | *.pdf *.PDF"}));
}

TEST(KdialogArguments, StartInTheCurrentFolderWithAPdfFilter) {
    EXPECT_EQ(kdialogArguments(DialogMode::open, PDF_REQUEST),
              (Arguments{"kdialog", "--title", "Select input file", "--getopenfilename", ".", "PDF files (*.pdf)"}));
    // Only the option that names the mode changes here; no overwrite option is added.
    EXPECT_EQ(kdialogArguments(DialogMode::save, PDF_REQUEST),
              (Arguments{"kdialog", "--title", "Select input file", "--getsavefilename", ".", "PDF files (*.pdf)"}));
}

}  // namespace
