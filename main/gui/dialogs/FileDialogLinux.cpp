/*
 * Turns a dialog request into command lines for zenity and kdialog, and the output of the one that
 * ran into a path. Opening and saving differ only in the mode given to showDialog, which builds
 * both argument vectors before runDialogProgram picks a program. An empty result means that no
 * path was chosen, while having neither program is reported by an exception.
 */
#include "gui/dialogs/FileDialogLinux.h"

#include "gui/dialogs/LinuxDialogPrograms.h"
#include "system/Utf8Path.h"

namespace gui {

namespace {

// The separator goes in only once there is text before it: "*.pdf" and "*.PDF" with a blank give
// "*.pdf *.PDF", and an empty list gives "".
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

// Both programs print the chosen path followed by one newline. Only that
// newline goes: a file name may itself end in blanks.
std::optional<std::filesystem::path> chosenPath(const sys::ProgramResult& result) {
    if (result.exitStatus != 0) {
        return std::nullopt;  // cancelled, closed, or the dialog failed
    }
    std::string path = result.output;
    if (!path.empty() && path.back() == '\n') {
        path.pop_back();
    }
    // Output of nothing but a newline is empty by now and counts as no choice.
    if (path.empty()) {
        return std::nullopt;
    }
    return sys::pathFromUtf8(path);
}

std::optional<std::filesystem::path> showDialog(DialogMode mode, const FileDialogRequest& request) {
    if (const auto result = runDialogProgram({zenityArguments(mode, request), kdialogArguments(mode, request)})) {
        return chosenPath(*result);
    }
    // Reached only when neither program is installed: a cancelled dialog still yields a result,
    // with a nonzero exit status, and has returned above.
    throw FileDialogUnavailable(messages::DialogTrouble::noDialogProgram);
}

}  // namespace

std::vector<std::string> zenityArguments(DialogMode mode, const FileDialogRequest& request) {
    // Every value is joined to its option with '=', so that a value starting
    // with '-' cannot be taken for an option.
    std::vector<std::string> arguments = {"zenity", "--file-selection", "--title=" + request.title};
    if (mode == DialogMode::save) {
        arguments.push_back("--save");
        arguments.push_back("--confirm-overwrite");
    }
    if (!request.defaultPath.empty()) {
        arguments.push_back("--filename=" + request.defaultPath);
    }
    if (!request.filter.patterns.empty()) {
        // For example "--file-filter=PDF files | *.pdf".
        arguments.push_back("--file-filter=" + request.filter.description + " | " + joined(request.filter.patterns, " "));
    }
    return arguments;
}

std::vector<std::string> kdialogArguments(DialogMode mode, const FileDialogRequest& request) {
    // kdialog takes the start path and the filter by position, so "." stands in for an empty path;
    // without it the filter would land in the path's place.
    std::vector<std::string> arguments = {"kdialog", "--title", request.title,
                                          mode == DialogMode::save ? "--getsavefilename" : "--getopenfilename",
                                          request.defaultPath.empty() ? "." : request.defaultPath};
    if (!request.filter.patterns.empty()) {
        arguments.push_back(request.filter.description + " (" + joined(request.filter.patterns, " ") + ")");
    }
    return arguments;
}

std::optional<std::filesystem::path> openFileDialog(const FileDialogRequest& request) {
    return showDialog(DialogMode::open, request);
}

std::optional<std::filesystem::path> saveFileDialog(const FileDialogRequest& request) {
    return showDialog(DialogMode::save, request);
}

}  // namespace gui
