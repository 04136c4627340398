#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The platform's file dialogs: blocking calls that return the path the user
// chose, or nothing when the user cancelled.
//
// On Linux and the BSDs the dialog is zenity's (GTK) file chooser, or
// kdialog's when zenity is not installed. Each is started directly with an
// argument vector, never through a shell, and the path is read from its
// output, so any character a file name may hold arrives unchanged. Paths are
// UTF-8 throughout.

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

// Neither dialog program is installed. what() tells the user what to install.
class FileDialogUnavailable : public std::runtime_error {
public:
    FileDialogUnavailable();
};

// Lets the user pick an existing file.
std::optional<std::filesystem::path> openFileDialog(const FileDialogRequest& request);

// Lets the user pick a file to write; an existing file is only returned after
// the user confirmed that it may be replaced. The file is not created.
std::optional<std::filesystem::path> saveFileDialog(const FileDialogRequest& request);

// The argument vectors of the two dialog programs, for the call and its tests.
enum class DialogMode { open, save };
std::vector<std::string> zenityArguments(DialogMode mode, const FileDialogRequest& request);
std::vector<std::string> kdialogArguments(DialogMode mode, const FileDialogRequest& request);
