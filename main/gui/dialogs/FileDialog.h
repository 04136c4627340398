#pragma once

#include "messages/DialogMessages.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gui {

// The platform's file dialogs: blocking calls that return the path the user
// chose, or nothing when the user cancelled. FileDialogLinux.cpp, and one
// file for each further platform.

// Which files the dialog offers, e.g. {{"*.pdf"}, "PDF files"}.
struct FileFilter {
    std::vector<std::string> patterns;
    std::string description;
};

struct FileDialogRequest {
    std::string title;
    // Folder or file the dialog starts at; empty for the dialog's own choice.
    std::string defaultPath;
    FileFilter filter;
};

// The system has no file dialog to show: `trouble` says why, and what()
// what the user can do (messages/DialogMessages.h).
class FileDialogUnavailable : public std::runtime_error {
public:
    explicit FileDialogUnavailable(messages::DialogTrouble trouble)
        : std::runtime_error(messages::dialogUnavailableMessage(messages::Dialog::file, trouble)), trouble(trouble) {}
    const messages::DialogTrouble trouble;
};

// Lets the user pick an existing file.
std::optional<std::filesystem::path> openFileDialog(const FileDialogRequest& request);

// Lets the user pick a file to write; an existing file is only returned after
// the user confirmed that it may be replaced. The file is not created.
std::optional<std::filesystem::path> saveFileDialog(const FileDialogRequest& request);

}  // namespace gui
