#pragma once

#include "messages/DialogMessages.h"
#include "system/Secret.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace gui {

// Asks the user for the password of a PDF file, in a modal dialog of the
// platform with a masked field. PasswordDialogLinux.cpp, and one file for
// each further platform; the texts are every platform's.

struct PasswordRequest {
    // The file's name as the user knows it (UTF-8), shown in the dialog.
    std::string fileName;
    // The password given before for this file was refused; the dialog says so.
    bool previousWasWrong = false;
};

// The system has no password dialog to show: `trouble` says why, and
// what() what the user can do (messages/DialogMessages.h).
class PasswordDialogUnavailable : public std::runtime_error {
public:
    explicit PasswordDialogUnavailable(messages::DialogTrouble trouble)
        : std::runtime_error(messages::dialogUnavailableMessage(messages::Dialog::password, trouble)),
          trouble(trouble) {}
    const messages::DialogTrouble trouble;
};

// The password the user typed (possibly empty), or nothing when the user
// cancelled.
std::optional<sys::Secret> askPassword(const PasswordRequest& request);

// The dialog's title and its prompt, which name the file.
std::string passwordDialogTitle(const PasswordRequest& request);
std::string passwordDialogPrompt(const PasswordRequest& request);

}  // namespace gui
