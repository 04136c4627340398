/*
 * Builds the password dialog's texts around the quoted file name: for a.pdf the title is Password
 * for "a.pdf", or Wrong password for "a.pdf" after a refusal.
 */
#include "gui/dialogs/PasswordDialog.h"

namespace gui {

std::string passwordDialogTitle(const PasswordRequest& request) {
    return (request.previousWasWrong ? "Wrong password for \"" : "Password for \"") + request.fileName + "\"";
}

std::string passwordDialogPrompt(const PasswordRequest& request) {
    return (request.previousWasWrong ? "That password was wrong. Please type the password of \""
                                     : "Please type the password of \"") +
           request.fileName + "\":";
}

}  // namespace gui
