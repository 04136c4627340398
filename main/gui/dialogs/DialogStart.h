#pragma once

#include <filesystem>

namespace gui {

// Where the window's file dialogs start, so that choosing a file is a short
// walk: the open dialog in the folder of the file chosen last, in this run
// or an earlier one; the save dialog in the input's folder, with a name made
// from the input's.

// The folder of the file chosen last, kept in a small file between runs
// (by default "last-folder" in the user's configuration folder,
// sys::userConfigFolder). Nothing here ever fails: a folder that cannot be
// read or written is simply not remembered.
class RememberedFolder {
public:
    // Keeps the folder in `storeFile`; empty: nowhere (nothing remembered).
    explicit RememberedFolder(std::filesystem::path storeFile = defaultStoreFile());

    // The folder remembered, while it still exists; empty otherwise.
    std::filesystem::path folder() const;
    // Remembers the folder of `chosenFile`, for this run and the next ones.
    void rememberFolderOf(const std::filesystem::path& chosenFile);

    static std::filesystem::path defaultStoreFile();

private:
    std::filesystem::path storeFile;
};

// What the save dialog suggests for the output of `input`: the input's
// folder and name with OUTPUT_NAME_SUFFIX before ".pdf", e.g.
// "/home/ann/report (pages removed).pdf" for "/home/ann/report.pdf".
std::filesystem::path suggestedOutputPath(const std::filesystem::path& input);

// How a dialog is told to start in `folder` (the dialogs take a folder by a
// path that ends in a separator); empty for an empty folder.
std::string dialogStartInFolder(const std::filesystem::path& folder);

}  // namespace gui
