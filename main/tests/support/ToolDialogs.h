#pragma once

// The dialogs of the real page-removal program, answered as a user answers
// them: zenity's file choosers and password dialogs, and its message boxes.

#include "tests/support/ToolScreen.h"

#include <functional>
#include <string>

namespace tool {

std::function<bool()> zenityShows(const std::string& title);

// Chooses a file through one of the tool's file buttons and zenity.
bool chooseFile(ScreenPoint button, const std::string& dialogTitle, const std::string& path);

bool cancelFileChoice(ScreenPoint button, const std::string& dialogTitle);

// The title of the tool's password dialog for a file; "Wrong password for"
// once a password was refused.
std::string passwordDialogTitle(const std::string& fileName, bool previousWasWrong = false);

// Types `password` into zenity's password dialog titled `title` and confirms
// it; waits until the dialog is gone.
bool answerPasswordDialog(const std::string& title, const std::string& password);

bool cancelPasswordDialog(const std::string& title);

// Presses a button that answers with a message box, dismisses the box and
// waits until the tool is back. False when no box titled `expectedBox`
// ("Information" or "Error") came.
bool pressAndDismiss(ScreenPoint button, const std::string& expectedBox);

bool removeAndDismiss(const std::string& expectedBox);

}  // namespace tool
