#pragma once

#include "AnimationWindow.h"
#include "Button.h"
#include "PageCount.h"
#include "Secret.h"
#include "TextInput.h"

#include <filesystem>
#include <optional>
#include <string>

struct FileDialogRequest;

// The tool's window: buttons to choose the input and the output PDF, two
// fields for the first and the last page to remove, and "Remove".
class DrubbWindow : public Vantor::AnimationWindow {
public:
    // Throws std::runtime_error when the window cannot be built (no display,
    // no usable renderer, no fonts).
    DrubbWindow();

    // Takes `file` as the input file, as if chosen with "Input file" (a file
    // that does not exist is taken too): its page count is read in the
    // background, and its password asked for when it needs one.
    void useInputFile(const std::filesystem::path& file);

    void handleInputFileSelection();
    void handleOutputFileSelection();
    void handleStartPageUpdate();
    void handleEndPageUpdate();
    void processPDF();

    // Once per frame, before next_frame: takes a file dropped onto the
    // window as the input, takes the page count once it is read (asking for
    // the password when the input needs one), and draws the chosen paths and
    // the line beside "Remove".
    void prepareFrame();
    // Draws the two chosen paths beside their buttons.
    void drawChosenPaths();
    // Draws what "Remove" will do beside it (removalPreviewText).
    void drawRemovalPreview();

    // The chosen input; empty when none is chosen.
    const std::filesystem::path& chosenInputFile() const { return inputFile; }
    // The line beside "Remove": what it will do, "Reading…" while the page
    // count is read, or why the input cannot be read; empty without input.
    std::string removalPreviewText() const;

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
    // Starts reading the input's page count (with its password, if any).
    void readInputPageCount();
    // Asks for the input's password until one is typed, after a missing or
    // wrong password. False when the user cancelled or no more tries are
    // left; the input is then no longer chosen.
    bool askInputPassword();
    void forgetInputFile();

    // How often the user may type a wrong password before the file is given up.
    static constexpr int PASSWORD_TRIES = 3;

    Vantor::Button inputFileButton;
    Vantor::Button outputFileButton;
    Vantor::Button removeButton;
    Vantor::TextInput startPageInput;
    Vantor::TextInput endPageInput;
    std::filesystem::path inputFile;
    std::filesystem::path outputFile;
    int startPage = DEFAULT_START_PAGE;
    int endPage = DEFAULT_END_PAGE;
    // The input's password as the user typed it; empty when none was needed.
    Secret inputPassword;
    // How many passwords the user typed for the input since it was chosen or
    // "Remove" was pressed.
    int passwordTries = 0;
    PageCountReader pageCountReader;
    // The latest finished reading of the input's page count.
    std::optional<PageCountReading> pageCount;
};
