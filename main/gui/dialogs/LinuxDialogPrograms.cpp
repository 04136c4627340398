/*
 * Runs zenity or, failing that, kdialog, through one template that serves plain and secret output
 * alike.
 */
#include "gui/dialogs/LinuxDialogPrograms.h"

#include "messages/ProgramMessages.h"

#include <stdexcept>
#include <variant>

namespace gui {

namespace {

// Result follows from the runner passed in. A dialog the user cancelled is a Result too, so it
// ends the search and kdialog does not ask again.
template <typename Result>
std::optional<Result> runFirstInstalled(const DialogCommands& commands,
                                        std::variant<Result, sys::ProcessFailure> (*run)(const std::vector<std::string>&)) {
    for (const std::vector<std::string>* arguments : {&commands.zenity, &commands.kdialog}) {
        auto ran = run(*arguments);
        if (Result* result = std::get_if<Result>(&ran)) {
            return std::move(*result);
        }
        const auto& failure = std::get<sys::ProcessFailure>(ran);
        // Only a program that was not found lets the loop go on; with any other failure of zenity,
        // kdialog is not tried.
        if (failure.kind != sys::ProcessFailure::Kind::notFound) {
            throw std::runtime_error(messages::programFailureMessage(arguments->front(), failure));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<sys::ProgramResult> runDialogProgram(const DialogCommands& commands) {
    return runFirstInstalled(commands, sys::runProgram);
}

std::optional<sys::SecretProgramResult> runDialogProgramForSecret(const DialogCommands& commands) {
    return runFirstInstalled(commands, sys::runProgramForSecret);
}

}  // namespace gui
