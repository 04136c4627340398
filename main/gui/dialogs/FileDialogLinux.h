#pragma once

#include "gui/dialogs/FileDialog.h"

#include <string>
#include <vector>

namespace gui {

// The file dialogs on Linux and the BSDs: zenity's (GTK) file chooser, or
// kdialog's when zenity is not installed (LinuxDialogPrograms.h).

// The argument vectors of the two dialog programs, for the call and its tests.
enum class DialogMode { open, save };
std::vector<std::string> zenityArguments(DialogMode mode, const FileDialogRequest& request);
std::vector<std::string> kdialogArguments(DialogMode mode, const FileDialogRequest& request);

}  // namespace gui
