#include "gui/DrubbWindow.h"

#include "gui/DisplayScaleSetting.h"
#include "gui/PageFieldLook.h"
#include "gui/PageNumber.h"
#include "gui/RemovalLine.h"
#include "gui/dialogs/FileDialog.h"
#include "gui/dialogs/PasswordDialog.h"
#include "messages/RemovalMessages.h"
#include "messages/SignatureMessages.h"
#include "messages/WindowMessages.h"
#include "engine/PageList.h"
#include "engine/PageRange.h"
#include "system/SameFile.h"
#include "system/Utf8Path.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gui {

namespace {

const FileDialogRequest INPUT_FILE_DIALOG{"Select input file", "", {{"*.pdf"}, "PDF files"}};
const FileDialogRequest OUTPUT_FILE_DIALOG{"Select output file", "", {{"*.pdf"}, "PDF files"}};

// Where the line beside "Remove" starts: in the column of the paths.
constexpr Vantor::Point REMOVAL_PREVIEW_POSITION{180, 180};
// Where the page fields are; their labels go just above them.
constexpr Vantor::Point START_PAGE_FIELD_POSITION{30, 130};
constexpr Vantor::Point END_PAGE_FIELD_POSITION{180, 130};
// The chosen paths, beside their buttons to the window's right edge; a path
// longer than fits there at 20 pixels (30 characters, as the line beside
// "Remove") is shown shortened.
constexpr Vantor::Point INPUT_PATH_POSITION{180, 30};
constexpr Vantor::Point OUTPUT_PATH_POSITION{180, 80};
constexpr int PATH_WIDTH = 320;
constexpr int PATH_HEIGHT = 30;
constexpr std::size_t PATH_CHARACTERS = 30;
// The hint with the whole path, in the GUI's 18-pixel letters, is broken
// into lines that fit across the window.
constexpr std::size_t PATH_HINT_CHARACTERS = 48;
// "All pages" right of the last page field, where nothing was; "Blank
// pages" and what it does, in the view's place below the line beside
// "Remove", above the pages.
constexpr Vantor::Point ALL_PAGES_BUTTON_POSITION{330, 130};
constexpr Vantor::Point BLANK_PAGES_BUTTON_POSITION{30, 244};
constexpr Vantor::Point BLANK_PAGES_STATUS_POSITION{165, 249};

bool needsPassword(const RemovalOutcome& outcome) {
    const auto* failure = std::get_if<engine::RemovalFailure>(&outcome);
    return failure != nullptr && failure->kind == engine::RemovalFailure::Kind::passwordNeeded;
}

}  // namespace

DrubbWindow::DrubbWindow(preview::PreviewOptions previewOptions)
    // Laid out in the window's units, which the display's scale (the
    // desktop's, or PAGE_REMOVAL_SCALE) turns into pixels.
    : AnimationWindow(50, 50, INITIAL_SIZE.x, INITIAL_SIZE.y, "page removal", displayScaleFromEnvironment()),
      inputFileButton({30, 30}, 100, 30, "Input file"),
      outputFileButton({30, 80}, 100, 30, "Output file"),
      removeButton({30, 180}, 100, 30, "Remove"),
      allPagesButton(ALL_PAGES_BUTTON_POSITION, 140, 30, messages::ALL_PAGES_LABEL),
      blankPagesButton(BLANK_PAGES_BUTTON_POSITION, 120, 30, messages::BLANK_PAGES_LABEL),
      // startPage and endPage are built after the fields, so the fields take
      // the defaults themselves.
      startPageInput(START_PAGE_FIELD_POSITION, 100, 30, std::to_string(DEFAULT_START_PAGE)),
      endPageInput(END_PAGE_FIELD_POSITION, 100, 30, std::to_string(DEFAULT_END_PAGE)),
      inputPathHint(INPUT_PATH_POSITION, PATH_WIDTH, PATH_HEIGHT),
      outputPathHint(OUTPUT_PATH_POSITION, PATH_WIDTH, PATH_HEIGHT),
      workerCommand(previewOptions.workerCommand),
      strip(std::move(previewOptions)) {
    refuseInvisibleWindow();
    input.setOnReadingFinished([this] { wake_up(); });
    inputFileButton.setCallback([this] { handleInputFileSelection(); });
    outputFileButton.setCallback([this] { handleOutputFileSelection(); });
    startPageInput.setCallback([this] { handleStartPageUpdate(); });
    endPageInput.setCallback([this] { handleEndPageUpdate(); });
    removeButton.setCallback([this] { processPDF(); });
    inputFileButton.setTooltip(messages::INPUT_FILE_HINT);
    outputFileButton.setTooltip(messages::OUTPUT_FILE_HINT);
    removeButton.setTooltip(messages::REMOVE_HINT);
    allPagesButton.setCallback([this] { toggleAllPages(); });
    allPagesButton.setTooltip(messages::ALL_PAGES_HINT);
    blankPagesButton.setCallback([this] { findBlankPages(); });
    blankPagesButton.setTooltip(messages::BLANK_PAGES_HINT);
    blankPagesButton.setVisible(false);

    // The order of the widget pass, and so of precedence when several
    // widgets act in the same frame.
    add(inputFileButton);
    add(outputFileButton);
    add(startPageInput);
    add(endPageInput);
    add(removeButton);
    add(allPagesButton);
    add(blankPagesButton);
    // After the controls: no part of their order, and never in their way.
    add(inputPathHint);
    add(outputPathHint);
}

// Without a display SDL falls back to its offscreen driver and the window
// opens all the same, where nobody can ever see or close it.
void DrubbWindow::refuseInvisibleWindow() {
    if (is_headless()) {
        throw std::runtime_error("no display is available to show the window on.");
    }
}

void DrubbWindow::useInputFile(const std::filesystem::path& file) {
    input.choose(file);
    readInputPageCount();
}

void DrubbWindow::useOutputFile(const std::filesystem::path& file) {
    outputFile = file;
    compareOutputWithInput();
}

void DrubbWindow::setPageRange(int startPage, int endPage) {
    startPageInput.setText(std::to_string(startPage));
    endPageInput.setText(std::to_string(endPage));
    this->startPage = startPage;
    this->endPage = endPage;
    markUnlessExactPageNumber(startPageInput);
    markUnlessExactPageNumber(endPageInput);
    marksFromFields();
}

// A cancelled dialog keeps the path chosen before.
void DrubbWindow::handleInputFileSelection() {
    FileDialogRequest request = INPUT_FILE_DIALOG;
    request.defaultPath = dialogStartInFolder(lastFolder.folder());
    if (auto path = choosePath(openFileDialog, request)) {
        lastFolder.rememberFolderOf(*path);
        useInputFile(*path);
    }
}

// With an input chosen, the dialog suggests a name for its output beside it.
void DrubbWindow::handleOutputFileSelection() {
    FileDialogRequest request = OUTPUT_FILE_DIALOG;
    request.defaultPath = input.chosen() ? sys::utf8FromPath(suggestedOutputPath(input.path()))
                                         : dialogStartInFolder(lastFolder.folder());
    if (auto path = choosePath(saveFileDialog, request)) {
        lastFolder.rememberFolderOf(*path);
        useOutputFile(*path);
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
    markUnlessExactPageNumber(startPageInput);
    marksFromFields();
}

void DrubbWindow::handleEndPageUpdate() {
    readPageNumber(endPageInput, endPage);
    markUnlessExactPageNumber(endPageInput);
    marksFromFields();
}

// A text that is no number keeps the number typed before, while the field
// keeps showing what the user typed.
void DrubbWindow::readPageNumber(const Vantor::TextInput& field, int& page) {
    if (const auto number = parsePageNumber(field.getText())) {
        page = *number;
    }
}

void DrubbWindow::processPDF() {
    if (removal.busy()) {
        return;
    }
    if (!input.chosen()) {
        show_error_dialog(messages::NO_INPUT_FILE_MESSAGE);
        return;
    }
    if (outputFile.empty()) {
        show_error_dialog(messages::NO_OUTPUT_FILE_MESSAGE);
        return;
    }
    input.resetPasswordTries();
    startRemoval(removalJob());
}

void DrubbWindow::startRemoval(RemovalJob job) {
    removalUnderWay = job;
    removal.start(std::move(job));
    removalProgress.restart();
    enableControls(false);
}

// The controls stay disabled until the user has answered: nothing they do
// meanwhile starts anything, and what they did while the removal ran was
// given to disabled controls, which the toolkit never hands it to again.
void DrubbWindow::takeEndedRemoval() {
    std::optional<RemovalOutcome> outcome = removal.takeOutcome();
    if (!outcome) {
        return;
    }
    // The input may have changed since it was chosen and now need a
    // (different) password.
    if (needsPassword(*outcome)) {
        if (askInputPassword()) {
            RemovalJob job = *removalUnderWay;
            job.password = input.password();
            startRemoval(std::move(job));
        } else {
            removalUnderWay.reset();
            enableControls(true);
        }
        return;
    }
    if (const auto* report = std::get_if<engine::RemovalReport>(&*outcome)) {
        show_info_dialog(messages::removalDoneMessage(*report, removalUnderWay->outputFile));
    } else {
        // Whatever went wrong, the tool keeps running: the user may choose
        // other files and try again.
        show_error_dialog(messages::removalErrorMessage(std::get<engine::RemovalFailure>(*outcome),
                                                        removalUnderWay->inputFile, removalUnderWay->outputFile));
    }
    removalUnderWay.reset();
    enableControls(true);
    // The output may have replaced the input.
    readInputPageCount();
}

void DrubbWindow::enableControls(bool enabled) {
    for (Vantor::Widget* control : std::initializer_list<Vantor::Widget*>{
             &inputFileButton, &outputFileButton, &removeButton, &startPageInput, &endPageInput, &allPagesButton,
             &blankPagesButton}) {
        control->setEnabled(enabled);
    }
}

double DrubbWindow::secondsUntilRedraw() const {
    // While the removal runs, the bar moves (or its block does) and frames
    // go on at a steady pace; at rest nothing changes by itself.
    return removal.busy() ? RemovalProgressBar::SECONDS_PER_STEP : std::numeric_limits<double>::infinity();
}

RemovalJob DrubbWindow::removalJob() const {
    if (marksInForce) {
        // The marks as a page list: the engine's way to a set of pages.
        return {sys::utf8FromPath(input.path()), sys::utf8FromPath(outputFile),
                engine::PageSelection(engine::PageList::parse(grid.marks().pageListText())), input.password()};
    }
    return {sys::utf8FromPath(input.path()), sys::utf8FromPath(outputFile),
            engine::PageSelection::pageRange(startPage, endPage), input.password()};
}

void DrubbWindow::readInputPageCount() {
    input.readPageCount();
    // Marks belong to the document they were made in.
    blankPages.cancel();
    marksFromFields();
    // Starts rendering at once, beside the reading: the count only decides
    // which of the pictures are shown.
    strip.showDocument(input.path(), input.password());
    compareOutputWithInput();
}

void DrubbWindow::forgetInputFile() {
    input.forget();
    blankPages.cancel();
    marksFromFields();
    strip.forgetDocument();
    compareOutputWithInput();
}

bool DrubbWindow::askInputPassword() {
    const std::string name = sys::utf8FromPath(input.path().filename());
    if (!input.passwordTriesLeft()) {
        show_error_dialog("The password for \"" + name + "\" was wrong " +
                          std::to_string(InputDocument::PASSWORD_TRIES) + " times, so the file is not used.");
        forgetInputFile();
        return false;
    }
    std::optional<sys::Secret> password;
    try {
        password = askPassword({name, !input.password().empty()});
    } catch (const std::exception& reason) {
        show_error_dialog(reason.what());
    }
    if (!password) {
        forgetInputFile();
        return false;
    }
    input.usePassword(std::move(*password));
    return true;
}

void DrubbWindow::prepareFrame() {
    takeEndedRemoval();
    runKeyboardShortcuts();
    useGridInput();
    takeBlankPages();
    const std::vector<std::string>& dropped = get_dropped_files();
    if (!dropped.empty() && !removal.busy()) {
        // Several files dropped at once: the first is the input.
        useInputFile(sys::pathFromUtf8(dropped.front()));
    }
    const InputDocument::Arrival arrival = input.takeArrivedReading();
    if (arrival == InputDocument::Arrival::reading && !marksInForce) {
        // Until pages are marked in the view, its marks are the fields'
        // range, cut to the page count now known.
        grid.setMarks(fieldRangeMarks());
    } else if (arrival == InputDocument::Arrival::passwordNeeded && askInputPassword()) {
        readInputPageCount();
    }
    drawChosenPaths();
    drawPageFieldLabels(*this, START_PAGE_FIELD_POSITION, END_PAGE_FIELD_POSITION);
    drawRemovalPreview();
    if (grid.isOpen()) {
        drawPageGrid();
    } else {
        drawRemovalStrip();
    }
    enableRemoveForMarks();
}

void DrubbWindow::runKeyboardShortcuts() {
    for (const KeyboardShortcuts::Action action : shortcuts.pressedIn(get_input_events())) {
        switch (action) {
        case KeyboardShortcuts::Action::chooseInputFile:
            if (inputFileButton.isEnabled()) {
                handleInputFileSelection();
            }
            break;
        case KeyboardShortcuts::Action::chooseOutputFile:
            if (outputFileButton.isEnabled()) {
                handleOutputFileSelection();
            }
            break;
        case KeyboardShortcuts::Action::remove:
            if (removeButton.isEnabled()) {
                processPDF();
            }
            break;
        case KeyboardShortcuts::Action::allPages:
            if (allPagesButton.isEnabled()) {
                toggleAllPages();
            }
            break;
        }
    }
}

void DrubbWindow::drawChosenPaths() {
    const auto drawPath = [this](Vantor::Point position, const std::filesystem::path& path, HintArea& hint) {
        const std::string whole = sys::utf8FromPath(path);
        const std::string shown = elidedPath(whole, PATH_CHARACTERS);
        draw_text(position, shown, Vantor::Color::black, 20, Vantor::Font::arial);
        hint.setTooltip(shown == whole ? "" : pathOnLines(whole, PATH_HINT_CHARACTERS));
    };
    drawPath(INPUT_PATH_POSITION, input.path(), inputPathHint);
    drawPath(OUTPUT_PATH_POSITION, outputFile, outputPathHint);
}

void DrubbWindow::drawRemovalPreview() {
    if (removal.busy()) {
        // In the line's place, to the window's right edge less a margin.
        removalProgress.draw(*this, REMOVAL_PREVIEW_POSITION, INITIAL_SIZE.x - REMOVAL_PREVIEW_POSITION.x - 30,
                             removal.percentWritten());
        return;
    }
    Vantor::Point position = REMOVAL_PREVIEW_POSITION;
    const RemovalLineLayout layout = layoutRemovalLine(removalPreviewText(), removalPreviewRoom());
    for (const std::string& line : layout.lines) {
        draw_text(position, line, Vantor::Color::black, layout.fontSize, Vantor::Font::arial);
        position.y += layout.lineHeight;
    }
}

int DrubbWindow::removalPreviewRoom() {
    // The frames of the strip's pages reach a little above its area.
    constexpr int stripFrameMargin = 4;
    return stripAreaFor(INITIAL_SIZE).top - stripFrameMargin - REMOVAL_PREVIEW_POSITION.y;
}

std::string DrubbWindow::removalPreviewText() const {
    return removalLineText({whatRemoveDoes(), blankPagesNote, outputIsInput ? messages::WRITES_OVER_INPUT_NOTE : "",
                            pageFieldNote(messages::PageField::first, startPageInput, startPage).value_or(""),
                            pageFieldNote(messages::PageField::last, endPageInput, endPage).value_or("")});
}

// The save dialog asks before it returns an existing file, and the user may
// still choose the input itself (by any name of it): then it is replaced,
// as any output is, once the removal is complete; the line says so first.
void DrubbWindow::compareOutputWithInput() {
    outputIsInput = input.chosen() && !outputFile.empty() && sys::sameFile(input.path(), outputFile);
}

std::string DrubbWindow::whatRemoveDoes() const {
    const std::optional<engine::PageCountReading>& pageCount = input.pageCount();
    if (!input.chosen()) {
        return "";
    }
    if (!pageCount) {
        return "Reading\u2026";
    }
    if (pageCount->outcome == engine::PageCountReading::Outcome::counted) {
        const std::string preview = marksInForce ? messages::markedPagesPreview(pageCount->pageCount, grid.marks())
                                                 : messages::removalPreview(pageCount->pageCount, startPage, endPage);
        // The note on a signed input starts a line of its own.
        return pageCount->digitallySigned ? preview + "\n" + messages::SIGNED_INPUT_NOTE : preview;
    }
    if (pageCount->outcome == engine::PageCountReading::Outcome::passwordNeeded) {
        return "Needs a password";
    }
    return messages::shortReadFailureReason(pageCount->failure);
}

StripArea DrubbWindow::stripAreaFor(Vantor::Point windowSize) {
    // Below the line beside "Remove" (two lines of it at most when it tells
    // a range).
    return areaBelow(240, windowSize);
}

RemovalStripRequest DrubbWindow::removalStripRequest() const {
    RemovalStripRequest request;
    request.startPage = startPage;
    request.endPage = endPage;
    const std::optional<engine::PageCountReading>& pageCount = input.pageCount();
    if (!input.chosen() || marksInForce) {
        // Pages marked in the view are no range: the view shows them.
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
    request.pixelScale = display_scale();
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

StripArea DrubbWindow::pageGridAreaFor(Vantor::Point windowSize) {
    // Below "Blank pages".
    return areaBelow(284, windowSize);
}

StripArea DrubbWindow::areaBelow(int top, Vantor::Point windowSize) {
    // From the buttons' left edge to as far from the right edge, and a
    // little short of the bottom.
    constexpr int left = 30;
    constexpr int bottomMargin = 10;
    return {left, top, windowSize.x - 2 * left, windowSize.y - top - bottomMargin};
}

int DrubbWindow::countedPages() const {
    const std::optional<engine::PageCountReading>& pageCount = input.pageCount();
    return input.chosen() && pageCount && pageCount->outcome == engine::PageCountReading::Outcome::counted
               ? pageCount->pageCount
               : 0;
}

engine::PageRuns DrubbWindow::fieldRangeMarks() const {
    const engine::PageIndexRange range = engine::clampPageRange(startPage, endPage, countedPages());
    return range.empty() ? engine::PageRuns() : engine::PageRuns::range(range.begin + 1, range.end);
}

void DrubbWindow::marksFromFields() {
    marksInForce = false;
    blankPagesNote.clear();
    grid.setMarks(fieldRangeMarks());
}

void DrubbWindow::toggleAllPages() {
    if (grid.isOpen()) {
        closeAllPages();
    } else {
        openAllPages();
    }
}

void DrubbWindow::openAllPages() {
    if (countedPages() == 0) {
        return;  // nothing to show yet; the button does nothing until then
    }
    grid.show(marksInForce ? grid.marks() : fieldRangeMarks());
    gridInput.listen(true);
    blankPagesButton.setVisible(true);
    // Space and the arrows are the view's now, not those of the button
    // that opened it or of a field typed into before.
    clear_focus();
    // Room for rows of pages: the window grows downwards, as for the strip;
    // nothing above the view moves.
    const Vantor::Point size = getWindowDimensions();
    if (size.y < SIZE_WITH_PAGE_GRID.y) {
        set_window_size(std::max(size.x, SIZE_WITH_PAGE_GRID.x), SIZE_WITH_PAGE_GRID.y);
    }
    sizedForStrip = true;
}

void DrubbWindow::closeAllPages() {
    blankPages.cancel();
    grid.hide(strip.lendPreviews());
    gridInput.listen(false);
    blankPagesButton.setVisible(false);
}

void DrubbWindow::useGridInput() {
    const std::vector<PageGridInput::Event> events = gridInput.eventsIn(get_input_events());
    if (!grid.isOpen() || removal.busy()) {
        return;  // while "Remove" works, the marks it took stay as they are
    }
    // A field being typed into keeps its keys (a space, the arrows).
    const Vantor::Widget* focused = get_focused_widget();
    const bool fieldHasKeys = focused == &startPageInput || focused == &endPageInput;
    bool marksChanged = false;
    using Key = PageGridInput::Key;
    using Move = PageGrid::Move;
    for (const PageGridInput::Event& event : events) {
        switch (event.kind) {
        case PageGridInput::Event::Kind::click:
            marksChanged = grid.click({event.x, event.y}, event.shift) || marksChanged;
            break;
        case PageGridInput::Event::Kind::wheel:
            grid.scrollRows(-static_cast<int>(std::lround(event.wheel)));
            break;
        case PageGridInput::Event::Kind::key:
            if (fieldHasKeys) {
                break;
            }
            switch (event.key) {
            case Key::escape:
                closeAllPages();
                return;
            case Key::space:
                marksChanged = grid.toggleFocused() || marksChanged;
                break;
            case Key::left:
            case Key::right:
            case Key::up:
            case Key::down:
            case Key::pageUp:
            case Key::pageDown:
            case Key::home:
            case Key::end: {
                static constexpr Move moves[] = {Move::left,     Move::right, Move::up,   Move::down,
                                                 Move::pageUp, Move::pageDown, Move::home, Move::end};
                marksChanged = grid.move(moves[static_cast<int>(event.key)], event.shift) || marksChanged;
                break;
            }
            }
            break;
        }
    }
    if (marksChanged) {
        marksInForce = true;
        blankPagesNote.clear();
    }
}

void DrubbWindow::findBlankPages() {
    if (blankPages.busy() || countedPages() == 0) {
        return;
    }
    blankPagesNote.clear();
    blankPages.start(input.path(), input.password());
}

void DrubbWindow::takeBlankPages() {
    std::optional<BlankPageFinder::Outcome> outcome = blankPages.takeOutcome();
    if (!outcome) {
        return;
    }
    if (auto* found = std::get_if<engine::PageRuns>(&*outcome)) {
        if (found->empty()) {
            blankPagesNote = messages::NO_BLANK_PAGES_TEXT;
            return;
        }
        // For review: the user unmarks what is to stay, then "Remove".
        found->cutAfter(countedPages());
        grid.setMarks(std::move(*found));
        marksInForce = true;
        blankPagesNote.clear();
    } else {
        blankPagesNote = messages::BLANK_PAGES_FAILED_TEXT;
    }
}

void DrubbWindow::drawPageGrid() {
    PageGrid::Request request;
    request.pageCount = countedPages();
    request.area = pageGridAreaFor(getWindowDimensions());
    request.pixelScale = display_scale();
    request.document = strip.documentGeneration();
    grid.update(request, strip.lendPreviews());
    grid.draw(*this);
    if (blankPages.busy()) {
        draw_text(BLANK_PAGES_STATUS_POSITION, messages::FINDING_BLANK_PAGES_TEXT, Vantor::Color::black, 18,
                  Vantor::Font::arial);
    }
}

void DrubbWindow::enableRemoveForMarks() {
    if (removal.busy()) {
        return;
    }
    const bool enabled = !(marksInForce && grid.marks().empty());
    if (removeButton.isEnabled() != enabled) {
        removeButton.setEnabled(enabled);
    }
    // One search at a time.
    if (blankPagesButton.isEnabled() == blankPages.busy()) {
        blankPagesButton.setEnabled(!blankPages.busy());
    }
}

}  // namespace gui
