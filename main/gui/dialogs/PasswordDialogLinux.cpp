#include "gui/dialogs/PasswordDialogLinux.h"

#include "gui/dialogs/LinuxDialogPrograms.h"

namespace gui {

namespace {

std::optional<sys::Secret> typedPassword(sys::SecretProgramResult& result) {
    if (result.exitStatus != 0) {
        return std::nullopt;  // cancelled, closed, or the dialog failed
    }
    // Both programs end the password with one newline; only that goes, as a
    // password may itself end in blanks.
    if (!result.output.empty() && result.output.view().back() == '\n') {
        result.output.popBack();
    }
    return std::move(result.output);
}

}  // namespace

std::vector<std::string> zenityPasswordArguments(const PasswordRequest& request) {
    // zenity's password dialog has no text of its own to set: the title
    // names the file. The value is joined to its option with '=', so that a
    // name starting with '-' cannot be taken for an option.
    return {"zenity", "--password", "--title=" + passwordDialogTitle(request)};
}

std::vector<std::string> kdialogPasswordArguments(const PasswordRequest& request) {
    return {"kdialog", "--title", passwordDialogTitle(request), "--password", passwordDialogPrompt(request)};
}

std::optional<sys::Secret> askPassword(const PasswordRequest& request) {
    if (auto result =
            runDialogProgramForSecret({zenityPasswordArguments(request), kdialogPasswordArguments(request)})) {
        return typedPassword(*result);
    }
    throw PasswordDialogUnavailable(messages::DialogTrouble::noDialogProgram);
}

}  // namespace gui
