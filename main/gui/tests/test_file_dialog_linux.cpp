// The command lines of the dialog programs, and what happens when neither
// is installed. Showing the dialogs is tested against the real zenity in
// gui_test_file_dialog.cpp.
#include "gui/dialogs/FileDialogLinux.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Title, start path and filter, shared by most tests here. The empty start path matters: zenity
// then gets no --filename at all, while kdialog gets "." in its place.
const gui::FileDialogRequest PDF_REQUEST{"Select input file", "", {{"*.pdf"}, "PDF files"}};

TEST(ZenityArguments, AskForOneFileWithAPdfFilter) {
    EXPECT_EQ(gui::zenityArguments(gui::DialogMode::open, PDF_REQUEST),
              (Arguments{"zenity", "--file-selection", "--title=Select input file", "--file-filter=PDF files | *.pdf"}));
}

TEST(ZenityArguments, SaveAsksBeforeReplacingAFile) {
    EXPECT_EQ(gui::zenityArguments(gui::DialogMode::save, PDF_REQUEST),
              (Arguments{"zenity", "--file-selection", "--title=Select input file", "--save", "--confirm-overwrite",
                         "--file-filter=PDF files | *.pdf"}));
}

// Joined by "=", a value such as "--help" stays part of its own argument. As a separate argument
// it could be read as an option of the program.
TEST(ZenityArguments, KeepValuesThatLookLikeOptionsAttachedToTheirOption) {
    // Two patterns show that they are joined by a blank after the filter's name.
    const gui::FileDialogRequest request{"--help", "--version", {{"*.pdf", "*.PDF"}, "-x"}};
    EXPECT_EQ(gui::zenityArguments(gui::DialogMode::open, request),
              (Arguments{"zenity", "--file-selection", "--title=--help", "--filename=--version",
                         "--file-filter=-x | *.pdf *.PDF"}));
}

// kdialog takes the start folder and the filter by position, so the folder cannot simply be left
// out: the filter would move into its place.
TEST(KdialogArguments, StartInTheCurrentFolderWithAPdfFilter) {
    EXPECT_EQ(gui::kdialogArguments(gui::DialogMode::open, PDF_REQUEST),
              (Arguments{"kdialog", "--title", "Select input file", "--getopenfilename", ".", "PDF files (*.pdf)"}));
    EXPECT_EQ(gui::kdialogArguments(gui::DialogMode::save, PDF_REQUEST),
              (Arguments{"kdialog", "--title", "Select input file", "--getsavefilename", ".", "PDF files (*.pdf)"}));
}

// PATH set to an empty folder for the life of the object.
class PathWithoutPrograms {
public:
    // PATH is copied into a string before the body changes it, since setenv may invalidate what
    // getenv returned. Both members are initialised before the body runs, so the folder's path is
    // ready there.
    PathWithoutPrograms() : saved(std::getenv("PATH") ? std::getenv("PATH") : "") {
        std::filesystem::create_directories(emptyFolder);
        setenv("PATH", emptyFolder.c_str(), 1);
    }
    // Running in the destructor, this restores PATH even when an unexpected exception leaves the
    // test, so later tests in the process can find programs again.
    ~PathWithoutPrograms() {
        setenv("PATH", saved.c_str(), 1);
        std::filesystem::remove(emptyFolder);
    }
    // A copy would restore PATH and remove the folder a second time, possibly while the first
    // object is still in use.
    PathWithoutPrograms(const PathWithoutPrograms&) = delete;
    PathWithoutPrograms& operator=(const PathWithoutPrograms&) = delete;

private:
    std::string saved;
    // The process id keeps test programs that run at the same time from sharing, and removing,
    // each other's folder.
    std::filesystem::path emptyFolder =
        std::filesystem::temp_directory_path() / ("no-programs-" + std::to_string(getpid()));
};

TEST(FileDialogs, WithNeitherProgramInstalledSayWhichPackageToInstall) {
    PathWithoutPrograms noPrograms;
    // Both functions have the same signature, so one loop covers opening and saving.
    for (auto* dialog : {gui::openFileDialog, gui::saveFileDialog}) {
        try {
            dialog(PDF_REQUEST);
            // This records a failure without leaving the test, so the other dialog is still tried.
            ADD_FAILURE() << "a dialog without any dialog program returned";
        } catch (const gui::FileDialogUnavailable& error) {
            EXPECT_NE(std::string(error.what()).find("install the package \"zenity\""), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
