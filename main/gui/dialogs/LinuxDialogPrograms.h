#pragma once

#include "system/RunProgram.h"

#include <optional>
#include <string>
#include <vector>

namespace gui {

// The dialog programs of a Linux desktop: zenity (GTK) where it is
// installed, else kdialog (KDE). Each is started directly with an argument
// vector, never through a shell, so any character a file name or title may
// hold arrives unchanged; what the user chose comes back on its standard
// output.

// The argument vectors of one dialog, one for each program.
struct DialogCommands {
    std::vector<std::string> zenity;
    std::vector<std::string> kdialog;
};

// Shows the dialog with the first program that is installed and waits for
// it; empty when neither is. Throws std::runtime_error, in words for the
// user, when a program is there but cannot be started or read.
std::optional<sys::ProgramResult> runDialogProgram(const DialogCommands& commands);
// The same for a dialog whose answer is a secret (a password).
std::optional<sys::SecretProgramResult> runDialogProgramForSecret(const DialogCommands& commands);

}  // namespace gui
