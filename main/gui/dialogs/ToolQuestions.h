#pragma once

// What the tool window asks the user in dialogs of its own: which file to
// use as the input or the output, and the input's password. A dialog that
// cannot be shown at all is told in a message box, and counts as cancelled.

#include "AnimationWindow.h"
#include "gui/jobs/InputDocument.h"
#include "gui/dialogs/DialogStart.h"

#include <filesystem>
#include <optional>

namespace gui {

// The input file, from the open dialog in the folder chosen last; none when
// the user cancelled. The folder of the file chosen is remembered.
std::optional<std::filesystem::path> askInputFile(Vantor::AnimationWindow& window, RememberedFolder& lastFolder);
// The output file, from the save dialog: with an input chosen, the dialog
// suggests a name for its output beside it (`input`: empty when none).
std::optional<std::filesystem::path> askOutputFile(Vantor::AnimationWindow& window, RememberedFolder& lastFolder,
                                                   const std::filesystem::path& input);

// Asks for the input's password after a missing or wrong one, and gives it
// to `input` as one more try. False when the user cancelled or had their
// tries (they are told so); the caller then gives the file up.
bool askInputPassword(Vantor::AnimationWindow& window, InputDocument& input);

}  // namespace gui
