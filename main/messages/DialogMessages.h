#pragma once

#include <string>

namespace messages {

// Which of the window's dialogs could not be shown, and why.
enum class Dialog { file, password };
enum class DialogTrouble {
    noDialogProgram,  // Linux: neither zenity nor kdialog is installed
    systemFailed,     // Windows: the system's dialog failed to open
};

// What the user is told then, e.g. `No file dialog is available. Please
// install the package "zenity" (or "kdialog") and try again.`
std::string dialogUnavailableMessage(Dialog dialog, DialogTrouble trouble);

}  // namespace messages
