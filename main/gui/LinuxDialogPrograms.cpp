/*
 * Runs a dialog's zenity command and turns to its kdialog command only when the first result tests
 * false, the same way for plain and for secret results.
 */
#include "LinuxDialogPrograms.h"

namespace {

template <typename Run>
auto runFirstInstalled(const DialogCommands& commands, Run run) -> decltype(run(commands.zenity)) {
    if (auto result = run(commands.zenity)) {
        return result;
    }
    return run(commands.kdialog);
}

}  // namespace

std::optional<ProgramResult> runDialogProgram(const DialogCommands& commands) {
    return runFirstInstalled(commands, runProgram);
}

std::optional<SecretProgramResult> runDialogProgramForSecret(const DialogCommands& commands) {
    return runFirstInstalled(commands, runProgramForSecret);
}
