/*
 * Tries zenity's command, then kdialog's, through one template that serves both plain and secret
 * results.
 */
#include "gui/dialogs/LinuxDialogPrograms.h"

namespace gui {

namespace {

template <typename Run>
auto runFirstInstalled(const DialogCommands& commands, Run run) -> decltype(run(commands.zenity)) {
    // Only an empty result moves on to kdialog; a cancelled zenity dialog has a result, so no
    // second dialog appears.
    if (auto result = run(commands.zenity)) {
        return result;
    }
    return run(commands.kdialog);
}

}  // namespace

std::optional<sys::ProgramResult> runDialogProgram(const DialogCommands& commands) {
    return runFirstInstalled(commands, sys::runProgram);
}

std::optional<sys::SecretProgramResult> runDialogProgramForSecret(const DialogCommands& commands) {
    return runFirstInstalled(commands, sys::runProgramForSecret);
}

}  // namespace gui
