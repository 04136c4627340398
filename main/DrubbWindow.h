#pragma once

#include "AnimationWindow.h"
#include "Button.h"
#include "TextInput.h"

#include <filesystem>
#include <optional>

struct FileDialogRequest;

// The tool's window: buttons to choose the input and the output PDF, two
// fields for the first and the last page to remove, and "Remove".
class DrubbWindow : public Vantor::AnimationWindow {
public:
    // Throws std::runtime_error when the window cannot be built (no display,
    // no usable renderer, no fonts).
    DrubbWindow();

    // Takes `file` as the input file, as if chosen with "Input file"; it is
    // read only on "Remove", so a file that does not exist is taken too.
    void useInputFile(const std::filesystem::path& file);

    void handleInputFileSelection();
    void handleOutputFileSelection();
    void handleStartPageUpdate();
    void handleEndPageUpdate();
    void processPDF();

    // Draws the two chosen paths beside their buttons; once per frame.
    void drawChosenPaths();

private:
    // The range the window starts with; the fields show these numbers.
    static constexpr int DEFAULT_START_PAGE = 5;
    static constexpr int DEFAULT_END_PAGE = 8;

    // Throws when the window was opened on no screen at all.
    static void refuseInvisibleWindow();
    // Shows `dialog` and returns the path the user chose, none when they
    // cancelled; shows the reason when no file dialog can be shown at all.
    std::optional<std::filesystem::path> choosePath(
        std::optional<std::filesystem::path> (*dialog)(const FileDialogRequest&), const FileDialogRequest& request);
    // Keeps the number the field reads as in `page`.
    static void readPageNumber(const Vantor::TextInput& field, int& page);

    Vantor::Button inputFileButton;
    Vantor::Button outputFileButton;
    Vantor::Button removeButton;
    Vantor::TextInput startPageInput;
    Vantor::TextInput endPageInput;
    std::filesystem::path inputFile;
    std::filesystem::path outputFile;
    int startPage = DEFAULT_START_PAGE;
    int endPage = DEFAULT_END_PAGE;
};
