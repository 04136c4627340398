/*
 * Asks the user for the input file, the output file and the input's password, and shows a dialog's
 * failure in the window instead of passing the exception on. Both file questions go through
 * askPath, which also updates the remembered folder that later dialogs start from. To the caller,
 * a failed dialog looks the same as a cancelled one.
 */
#include "gui/dialogs/ToolQuestions.h"

#include "gui/dialogs/FileDialog.h"
#include "gui/dialogs/PasswordDialog.h"
#include "messages/WindowMessages.h"
#include "system/Utf8Path.h"

#include <exception>
#include <string>
#include <utility>

namespace gui {

namespace {

// Both requests leave the start path empty; each question fills it in on its own copy.
const FileDialogRequest INPUT_FILE_DIALOG{messages::INPUT_FILE_DIALOG_TITLE, "", {{"*.pdf"}, messages::PDF_FILES_FILTER}};
const FileDialogRequest OUTPUT_FILE_DIALOG{messages::OUTPUT_FILE_DIALOG_TITLE, "", {{"*.pdf"}, messages::PDF_FILES_FILTER}};

std::optional<std::filesystem::path> askPath(Vantor::AnimationWindow& window,
                                             std::optional<std::filesystem::path> (*dialog)(const FileDialogRequest&),
                                             const FileDialogRequest& request, RememberedFolder& lastFolder) {
    std::optional<std::filesystem::path> path;
    try {
        path = dialog(request);
    } catch (const std::exception& reason) {
        window.show_error_dialog(reason.what());
    }
    // A cancelled or failed dialog leaves the remembered folder as it was.
    if (path) {
        lastFolder.rememberFolderOf(*path);
    }
    return path;
}

}  // namespace

std::optional<std::filesystem::path> askInputFile(Vantor::AnimationWindow& window, RememberedFolder& lastFolder) {
    FileDialogRequest request = INPUT_FILE_DIALOG;
    request.defaultPath = dialogStartInFolder(lastFolder.folder());
    return askPath(window, openFileDialog, request, lastFolder);
}

std::optional<std::filesystem::path> askOutputFile(Vantor::AnimationWindow& window, RememberedFolder& lastFolder,
                                                   const std::filesystem::path& input) {
    FileDialogRequest request = OUTPUT_FILE_DIALOG;
    // The input's own folder wins over the remembered one, which serves only while no input is
    // known.
    request.defaultPath = !input.empty() ? sys::utf8FromPath(suggestedOutputPath(input))
                                         : dialogStartInFolder(lastFolder.folder());
    return askPath(window, saveFileDialog, request, lastFolder);
}

bool askInputPassword(Vantor::AnimationWindow& window, InputDocument& input) {
    const std::string name = sys::utf8FromPath(input.path().filename());
    // Checked before the dialog opens, so that nobody types a password that could no longer be
    // tried.
    if (!input.passwordTriesLeft()) {
        window.show_error_dialog(messages::passwordTriesUsedMessage(name, InputDocument::PASSWORD_TRIES));
        return false;
    }
    std::optional<sys::Secret> password;
    try {
        // A password the input already holds makes the dialog say that the previous one was wrong.
        password = askPassword({name, !input.password().empty()});
    } catch (const std::exception& reason) {
        window.show_error_dialog(reason.what());
    }
    if (!password) {
        return false;
    }
    // True means only that a password was handed over, not that it opens the file. An empty one
    // that the user confirmed is handed over as well.
    input.usePassword(std::move(*password));
    return true;
}

}  // namespace gui
