#include "DrubbWindow.h"

#include "FileDialog.h"
#include "PageNumber.h"
#include "RemovalMessages.h"
#include "RemovePages.h"
#include "Utf8Path.h"

#include <SDL.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

const FileDialogRequest INPUT_FILE_DIALOG{"Select input file", "", {{"*.pdf"}, "PDF files"}};
const FileDialogRequest OUTPUT_FILE_DIALOG{"Select output file", "", {{"*.pdf"}, "PDF files"}};

}  // namespace

DrubbWindow::DrubbWindow()
    : AnimationWindow(50, 50, 500, 300, "page removal"),
      inputFileButton({30, 30}, 100, 30, "Input file"),
      outputFileButton({30, 80}, 100, 30, "Output file"),
      removeButton({30, 180}, 100, 30, "Remove"),
      // startPage and endPage are built after the fields, so the fields take
      // the defaults themselves.
      startPageInput({30, 130}, 100, 30, std::to_string(DEFAULT_START_PAGE)),
      endPageInput({180, 130}, 100, 30, std::to_string(DEFAULT_END_PAGE)) {
    refuseInvisibleWindow();
    inputFileButton.setCallback([this] { handleInputFileSelection(); });
    outputFileButton.setCallback([this] { handleOutputFileSelection(); });
    startPageInput.setCallback([this] { handleStartPageUpdate(); });
    endPageInput.setCallback([this] { handleEndPageUpdate(); });
    removeButton.setCallback([this] { processPDF(); });

    // The order of the widget pass, and so of precedence when several
    // widgets act in the same frame.
    add(inputFileButton);
    add(outputFileButton);
    add(startPageInput);
    add(endPageInput);
    add(removeButton);
}

// Without a display SDL falls back to its offscreen driver and the window
// opens all the same, where nobody can ever see or close it.
void DrubbWindow::refuseInvisibleWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    if (name == "offscreen" || name == "dummy") {
        throw std::runtime_error("no display is available to show the window on (SDL video driver \"" + name +
                                 "\").");
    }
}

void DrubbWindow::drawChosenPaths() {
    draw_text({180, 30}, utf8FromPath(inputFile), Vantor::Color::black, 20, Vantor::Font::arial);
    draw_text({180, 80}, utf8FromPath(outputFile), Vantor::Color::black, 20, Vantor::Font::arial);
}

void DrubbWindow::useInputFile(const std::filesystem::path& file) {
    inputFile = file;
}

// A cancelled dialog keeps the path chosen before.
void DrubbWindow::handleInputFileSelection() {
    if (auto path = choosePath(openFileDialog, INPUT_FILE_DIALOG)) {
        useInputFile(*path);
    }
}

void DrubbWindow::handleOutputFileSelection() {
    if (auto path = choosePath(saveFileDialog, OUTPUT_FILE_DIALOG)) {
        outputFile = std::move(*path);
    }
}

std::optional<std::filesystem::path> DrubbWindow::choosePath(
    std::optional<std::filesystem::path> (*dialog)(const FileDialogRequest&), const FileDialogRequest& request) {
    try {
        return dialog(request);
    } catch (const std::exception& reason) {
        show_error_dialog(reason.what());
        return std::nullopt;
    }
}

void DrubbWindow::handleStartPageUpdate() {
    readPageNumber(startPageInput, startPage);
}

void DrubbWindow::handleEndPageUpdate() {
    readPageNumber(endPageInput, endPage);
}

// A text that is no number keeps the number typed before, while the field
// keeps showing what the user typed.
void DrubbWindow::readPageNumber(const Vantor::TextInput& field, int& page) {
    if (const auto number = parsePageNumber(field.getText())) {
        page = *number;
    }
}

void DrubbWindow::processPDF() {
    if (inputFile.empty()) {
        show_error_dialog(NO_INPUT_FILE_MESSAGE);
        return;
    }
    if (outputFile.empty()) {
        show_error_dialog(NO_OUTPUT_FILE_MESSAGE);
        return;
    }
    const std::string input = utf8FromPath(inputFile);
    const std::string output = utf8FromPath(outputFile);
    RemovalReport report;
    try {
        report = removePagesWithReport(input, output, startPage, endPage);
    } catch (...) {
        // Whatever went wrong, the tool keeps running: the user may choose
        // other files and try again.
        show_error_dialog(removalErrorMessage(std::current_exception(), input, output));
        return;
    }
    show_info_dialog(removalDoneMessage(report));
}
