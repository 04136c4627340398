/*
 * Picks the sentence for a dialog that did not appear: the trouble decides the advice given, the
 * dialog only how it is named, and each text ends with a request to try again.
 */
#include "messages/DialogMessages.h"

namespace messages {

std::string dialogUnavailableMessage(Dialog dialog, DialogTrouble trouble) {
    const bool file = dialog == Dialog::file;
    if (trouble == DialogTrouble::noDialogProgram) {
        return std::string(file ? "No file dialog" : "No password dialog") +
               " is available. Please install the package \"zenity\" (or \"kdialog\") and try again.";
    }
    return std::string(file ? "Windows could not show its file dialog." : "Windows could not show the password dialog.") +
           " Please try again.";
}

}  // namespace messages
