/*
 * Checks where the file dialogs start and what they suggest: an output name derived from the input
 * path, and a folder carried from one run to the next through a small store file. The remembering
 * tests build a new object on the same store for nearly every step, so a value can reach the next
 * check through the file alone. The last test changes environment variables of the whole process
 * and puts them back at its end.
 */
#include "gui/dialogs/DialogStart.h"

#include "engine/tests/support/PdfTestSupport.h"
#include "system/ConfigFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DialogStart, TheSaveDialogSuggestsTheInputsFolderAndName) {
    EXPECT_EQ(gui::suggestedOutputPath("/home/ann/report.pdf"), fs::path("/home/ann/report (pages removed).pdf"));
    // The extension is replaced, not kept, so an upper-case one comes out as ".pdf"; a name
    // without an extension, as below, gets one.
    EXPECT_EQ(gui::suggestedOutputPath("/home/ann/scan.PDF"), fs::path("/home/ann/scan (pages removed).pdf"));
    EXPECT_EQ(gui::suggestedOutputPath("notes"), fs::path("notes (pages removed).pdf"));
    // An empty folder must stay empty: a separator alone would name the root folder.
    EXPECT_EQ(gui::dialogStartInFolder(""), "");
    // The folder with the platform's separator after it ('\\' on Windows).
    EXPECT_EQ(gui::dialogStartInFolder("/home/ann"),
              "/home/ann" + std::string(1, static_cast<char>(fs::path::preferred_separator)));
}

TEST(DialogStart, TheFolderOfTheLastChoiceIsKeptBetweenRuns) {
    pdftest::ScratchDir scratch;
    fs::create_directories(scratch / "papers" / "2026");
    // The test does not create the folders above the store file, so remembering has to work
    // without them being prepared.
    const fs::path store = scratch / "config" / "page-removal" / "last-folder";
    EXPECT_EQ(gui::RememberedFolder(store).folder(), fs::path()) << "nothing chosen yet";
    gui::RememberedFolder(store).rememberFolderOf(scratch / "papers" / "2026" / "a.pdf");
    // Another object, as in the next run.
    EXPECT_EQ(gui::RememberedFolder(store).folder(), scratch / "papers" / "2026");
    // The second choice replaces the first. Neither PDF is ever created: the folder has to exist,
    // the file does not.
    gui::RememberedFolder(store).rememberFolderOf(scratch / "papers" / "b.pdf");
    EXPECT_EQ(gui::RememberedFolder(store).folder(), scratch / "papers");
    // A folder that is gone since is not offered.
    fs::remove_all(scratch / "papers");
    EXPECT_EQ(gui::RememberedFolder(store).folder(), fs::path());
    // Nowhere to keep it: nothing remembered, nothing fails.
    gui::RememberedFolder nowhere{fs::path()};
    nowhere.rememberFolderOf(scratch / "x.pdf");
    EXPECT_EQ(nowhere.folder(), fs::path());
}

#if !defined(_WIN32)
TEST(DialogStart, TheStoreIsInTheUsersConfigurationFolder) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because a later setenv may invalidate the pointer from getenv; afterwards
    // the pointer serves just to tell set from unset.
    const std::string savedValue = saved != nullptr ? saved : "";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(gui::RememberedFolder::defaultStoreFile(), fs::path("/somewhere/config/page-removal/last-folder"));
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    ::setenv("HOME", "/home/ann", 1);
    // A relative XDG_CONFIG_HOME does not count, so the folder falls back to .config under HOME.
    EXPECT_EQ(sys::userConfigFolder(), fs::path("/home/ann/.config/page-removal"));
    ::setenv("HOME", savedHome.c_str(), 1);
    if (saved != nullptr) {
        ::setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}
#endif

}  // namespace
