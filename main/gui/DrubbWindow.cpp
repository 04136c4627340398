#include "gui/DrubbWindow.h"

#include "engine/RemovalFailure.h"
#include "engine/RemovePages.h"
#include "gui/PageNumber.h"
#include "gui/dialogs/FileDialog.h"
#include "gui/dialogs/PasswordDialog.h"
#include "messages/RemovalMessages.h"
#include "messages/SignatureMessages.h"
#include "system/Utf8Path.h"

#include <SDL.h>

#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gui {

namespace {

const FileDialogRequest INPUT_FILE_DIALOG{"Select input file", "", {{"*.pdf"}, "PDF files"}};
const FileDialogRequest OUTPUT_FILE_DIALOG{"Select output file", "", {{"*.pdf"}, "PDF files"}};

// Where the line beside "Remove" starts: in the column of the paths.
constexpr Vantor::Point REMOVAL_PREVIEW_POSITION{180, 180};
// The line is broken between words so that each piece fits the 320 pixels
// between its start and the window's edge: at 20 pixels, 30 characters of
// the sentences it shows take at most about 290.
constexpr std::size_t REMOVAL_PREVIEW_CHARACTERS_PER_LINE = 30;
constexpr int REMOVAL_PREVIEW_LINE_HEIGHT = 24;

std::size_t characterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (const char byte : utf8) {
        // Every byte but the continuation bytes of a character.
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Breaks text between words into lines of at most maxCharacters characters;
// a longer word gets a line of its own.
std::vector<std::string> wrapWords(const std::string& text, std::size_t maxCharacters) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && characterCount(line) + 1 + characterCount(word) > maxCharacters) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

DrubbWindow::DrubbWindow(preview::PreviewOptions previewOptions)
    : AnimationWindow(50, 50, INITIAL_SIZE.x, INITIAL_SIZE.y, "page removal"),
      inputFileButton({30, 30}, 100, 30, "Input file"),
      outputFileButton({30, 80}, 100, 30, "Output file"),
      removeButton({30, 180}, 100, 30, "Remove"),
      // startPage and endPage are built after the fields, so the fields take
      // the defaults themselves.
      startPageInput({30, 130}, 100, 30, std::to_string(DEFAULT_START_PAGE)),
      endPageInput({180, 130}, 100, 30, std::to_string(DEFAULT_END_PAGE)),
      strip(std::move(previewOptions)) {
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
    draw_text({180, 30}, sys::utf8FromPath(inputFile), Vantor::Color::black, 20, Vantor::Font::arial);
    draw_text({180, 80}, sys::utf8FromPath(outputFile), Vantor::Color::black, 20, Vantor::Font::arial);
}

void DrubbWindow::drawRemovalPreview() {
    Vantor::Point position = REMOVAL_PREVIEW_POSITION;
    std::istringstream paragraphs(removalPreviewText());  // a note on a signed input starts a line of its own
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        for (const std::string& line : wrapWords(paragraph, REMOVAL_PREVIEW_CHARACTERS_PER_LINE)) {
            draw_text(position, line, Vantor::Color::black, 20, Vantor::Font::arial);
            position.y += REMOVAL_PREVIEW_LINE_HEIGHT;
        }
    }
}

StripArea DrubbWindow::stripAreaFor(Vantor::Point windowSize) {
    // Below the line beside "Remove" (two lines of it at most when it tells
    // a range), from the buttons' left edge to as far from the right edge,
    // and a little short of the bottom.
    constexpr int left = 30;
    constexpr int top = 240;
    constexpr int bottomMargin = 10;
    return {left, top, windowSize.x - 2 * left, windowSize.y - top - bottomMargin};
}

RemovalStripRequest DrubbWindow::removalStripRequest() const {
    RemovalStripRequest request;
    request.startPage = startPage;
    request.endPage = endPage;
    if (inputFile.empty()) {
        request.count = RemovalStripRequest::Count::none;
    } else if (!pageCount) {
        // Read, or waiting for the password the user is asked for.
        request.count = readingPageCount() ? RemovalStripRequest::Count::reading : RemovalStripRequest::Count::none;
    } else if (pageCount->outcome == engine::PageCountReading::Outcome::counted) {
        request.count = RemovalStripRequest::Count::known;
        request.pageCount = pageCount->pageCount;
    }
    return request;
}

// At 300 pixels high there is no room below "Remove", and a strip that the
// user has to discover by enlarging the window helps nobody: the window grows
// downwards by itself, once, the first time there are pages to show. Not
// when the user has given it a size of their own, and never again after, so
// that it does not jump under the pointer while the fields are typed into;
// nothing above the strip moves.
void DrubbWindow::drawRemovalStrip() {
    const Vantor::Point size = getWindowDimensions();
    if (!sizedForStrip && (size.x != INITIAL_SIZE.x || size.y != INITIAL_SIZE.y)) {
        sizedForStrip = true;  // the user resized the window first: it stays as they made it
    }
    RemovalStripRequest request = removalStripRequest();
    // Until the window has grown, the strip is laid out for the size it will
    // grow to, so that its pictures are rendered once, at their final size.
    request.area = stripAreaFor(sizedForStrip ? size : SIZE_WITH_STRIP);
    request.windowSize = size;
    if (is_mouse_in_window()) {
        request.pointer = get_mouse_coordinates();
    }
    strip.update(request);
    if (!sizedForStrip && !strip.shownLayout().empty()) {
        sizedForStrip = true;
        set_window_size(SIZE_WITH_STRIP.x, SIZE_WITH_STRIP.y);
    }
    strip.draw(*this);
}

std::string DrubbWindow::removalPreviewText() const {
    if (inputFile.empty()) {
        return "";
    }
    if (!pageCount) {
        return "Reading\u2026";
    }
    if (pageCount->outcome == engine::PageCountReading::Outcome::counted) {
        const std::string preview = messages::removalPreview(pageCount->pageCount, startPage, endPage);
        return pageCount->digitallySigned ? preview + "\n" + messages::SIGNED_INPUT_NOTE : preview;
    }
    if (pageCount->outcome == engine::PageCountReading::Outcome::passwordNeeded) {
        return "Needs a password";
    }
    return messages::shortReadFailureReason(pageCount->failure);
}

void DrubbWindow::prepareFrame() {
    const std::vector<std::string>& dropped = get_dropped_files();
    if (!dropped.empty()) {
        // Several files dropped at once: the first is the input.
        useInputFile(sys::pathFromUtf8(dropped.front()));
    }
    pageCountArrived();
    if (auto reading = std::exchange(arrivedReading, std::nullopt)) {
        if (reading->outcome == engine::PageCountReading::Outcome::passwordNeeded) {
            if (askInputPassword()) {
                readInputPageCount();
            }
        } else {
            pageCount = std::move(reading);
        }
    }
    drawChosenPaths();
    drawRemovalPreview();
    drawRemovalStrip();
}

bool DrubbWindow::pageCountArrived() {
    if (!arrivedReading) {
        arrivedReading = pageCountReader.takeResult();
    }
    return arrivedReading.has_value();
}

bool DrubbWindow::readingPageCount() const {
    return pageCountReader.reading() || arrivedReading.has_value();
}

void DrubbWindow::useInputFile(const std::filesystem::path& file) {
    inputFile = file;
    inputPassword.clear();
    passwordTries = 0;
    readInputPageCount();
}

void DrubbWindow::useOutputFile(const std::filesystem::path& file) {
    outputFile = file;
}

void DrubbWindow::setPageRange(int firstPage, int lastPage) {
    startPageInput.setText(std::to_string(firstPage));
    endPageInput.setText(std::to_string(lastPage));
    startPage = firstPage;
    endPage = lastPage;
}

void DrubbWindow::readInputPageCount() {
    pageCount.reset();
    arrivedReading.reset();
    pageCountReader.start(sys::utf8FromPath(inputFile), inputPassword);
    // Starts rendering at once, beside the reading: the count only decides
    // which of the pictures are shown.
    strip.showDocument(inputFile, inputPassword);
}

void DrubbWindow::forgetInputFile() {
    inputFile.clear();
    inputPassword.clear();
    pageCountReader.cancel();
    pageCount.reset();
    arrivedReading.reset();
    strip.forgetDocument();
}

bool DrubbWindow::askInputPassword() {
    const std::string name = sys::utf8FromPath(inputFile.filename());
    if (passwordTries >= PASSWORD_TRIES) {
        show_error_dialog("The password for \"" + name + "\" was wrong " + std::to_string(PASSWORD_TRIES) +
                          " times, so the file is not used.");
        forgetInputFile();
        return false;
    }
    std::optional<sys::Secret> password;
    try {
        password = askPassword({name, !inputPassword.empty()});
    } catch (const std::exception& reason) {
        show_error_dialog(reason.what());
    }
    if (!password) {
        forgetInputFile();
        return false;
    }
    ++passwordTries;
    inputPassword = std::move(*password);
    return true;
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
        show_error_dialog(messages::NO_INPUT_FILE_MESSAGE);
        return;
    }
    if (outputFile.empty()) {
        show_error_dialog(messages::NO_OUTPUT_FILE_MESSAGE);
        return;
    }
    const std::string input = sys::utf8FromPath(inputFile);
    const std::string output = sys::utf8FromPath(outputFile);
    passwordTries = 0;
    engine::RemovalReport report;
    for (bool removed = false; !removed;) {
        try {
            report = engine::removePagesWithReport(input, output, startPage, endPage,
                                           inputPassword.empty() ? nullptr : inputPassword.c_str());
            removed = true;
        } catch (...) {
            const engine::RemovalFailure failure = engine::describeFailure(std::current_exception(), input);
            // The input may have changed since it was chosen and now need a
            // (different) password.
            if (failure.kind == engine::RemovalFailure::Kind::passwordNeeded) {
                if (!askInputPassword()) {
                    return;
                }
                continue;
            }
            // Whatever went wrong, the tool keeps running: the user may choose
            // other files and try again.
            show_error_dialog(messages::removalErrorMessage(failure, input, output));
            readInputPageCount();
            return;
        }
    }
    show_info_dialog(messages::removalDoneMessage(report, output));
    // The output may have replaced the input.
    readInputPageCount();
}

}  // namespace gui
