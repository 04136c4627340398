#pragma once

#include "Secret.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Asks the user for the password of a PDF file, with zenity's password
// dialog, or kdialog's when zenity is not installed. Like the file dialogs,
// the program is started with an argument vector, never through a shell;
// the password travels only through its standard output into a Secret.

struct PasswordRequest {
    // The file's name as the user knows it (UTF-8), shown in the dialog.
    std::string fileName;
    // The password given before for this file was refused; the dialog says so.
    bool previousWasWrong = false;
};

// Neither dialog program is installed. what() tells the user what to install.
class PasswordDialogUnavailable : public std::runtime_error {
public:
    PasswordDialogUnavailable();
};

// The password the user typed (possibly empty), or nothing when the user
// cancelled.
std::optional<Secret> askPassword(const PasswordRequest& request);

// The title (zenity) and the prompt (kdialog) that name the file.
std::string passwordDialogTitle(const PasswordRequest& request);
std::string passwordDialogPrompt(const PasswordRequest& request);

// The argument vectors of the two dialog programs, for the call and its tests.
std::vector<std::string> zenityPasswordArguments(const PasswordRequest& request);
std::vector<std::string> kdialogPasswordArguments(const PasswordRequest& request);
