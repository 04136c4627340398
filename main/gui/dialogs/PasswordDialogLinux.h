#pragma once

#include "gui/dialogs/PasswordDialog.h"

#include <string>
#include <vector>

namespace gui {

// The password dialog on Linux and the BSDs: zenity's, or kdialog's when
// zenity is not installed (LinuxDialogPrograms.h). The password travels only
// through the program's standard output into a Secret.

// The argument vectors of the two dialog programs, for the call and its tests.
std::vector<std::string> zenityPasswordArguments(const PasswordRequest& request);
std::vector<std::string> kdialogPasswordArguments(const PasswordRequest& request);

}  // namespace gui
