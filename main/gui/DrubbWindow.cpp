#include "gui/DrubbWindow.h"

#include "gui/DisplayScaleSetting.h"
#include "gui/strip/StripHost.h"
#include "gui/dialogs/ToolQuestions.h"
#include "messages/RemovalMessages.h"
#include "messages/WindowMessages.h"
#include "system/SameFile.h"
#include "system/Utf8Path.h"

#include <limits>
#include <stdexcept>
#include <utility>
#include <variant>

namespace gui {

namespace {

bool needsPassword(const RemovalOutcome& outcome) {
    const auto* failure = std::get_if<engine::RemovalFailure>(&outcome);
    return failure != nullptr && failure->kind == engine::RemovalFailure::Kind::passwordNeeded;
}

}  // namespace

DrubbWindow::DrubbWindow(preview::PreviewOptions previewOptions)
    // Laid out in the window's units, which the display's scale (the
    // desktop's, or PAGE_REMOVAL_SCALE) turns into pixels.
    : AnimationWindow(50, 50, INITIAL_SIZE.x, INITIAL_SIZE.y, "page removal", displayScaleFromEnvironment()),
      controls({.chooseInput = [this] { handleInputFileSelection(); },
                .chooseOutput = [this] { handleOutputFileSelection(); },
                .firstPageTyped = [this] { takePageFields(); },
                .lastPageTyped = [this] { takePageFields(); },
                .remove = [this] { processPDF(); },
                .allPages = [this] { toggleAllPages(); },
                .blankPages = [this] { findBlankPages(); },
                .clearMarks = [this] { toolForm.clearMarks(); }}),
      workerCommand(previewOptions.workerCommand),
      stripHost(std::move(previewOptions)) {
    refuseInvisibleWindow();
    controls.addTo(*this);
}

// Without a display SDL falls back to its offscreen driver and the window
// opens all the same, where nobody can ever see or close it.
void DrubbWindow::refuseInvisibleWindow() const {
    if (is_headless()) {
        throw std::runtime_error(messages::NO_DISPLAY_REASON);
    }
}

void DrubbWindow::useInputFile(const std::filesystem::path& file) {
    input.choose(file);
    readInputPageCount();
}

void DrubbWindow::useOutputFile(const std::filesystem::path& file) {
    toolForm.chooseOutput(file);
    compareOutputWithInput();
}

void DrubbWindow::setPageRange(int startPage, int endPage) {
    toolForm.setPageRange(startPage, endPage);
    controls.showPageTexts(toolForm);
}

void DrubbWindow::takePageFields() {
    toolForm.typeFirstPage(controls.firstPageText());
    toolForm.typeLastPage(controls.lastPageText());
    controls.markPageFields(toolForm);
    allPages.revealRange(toolForm);
}

// A cancelled dialog keeps the path chosen before.
void DrubbWindow::handleInputFileSelection() {
    if (auto path = askInputFile(*this, lastFolder)) {
        useInputFile(*path);
    }
}

void DrubbWindow::handleOutputFileSelection() {
    if (auto path = askOutputFile(*this, lastFolder, input.path())) {
        useOutputFile(*path);
    }
}

void DrubbWindow::processPDF() {
    if (removal.busy()) {
        return;
    }
    if (toolForm.whyRemoveCannotStart() == ToolForm::RemoveBlock::noInput) {
        show_error_dialog(messages::NO_INPUT_FILE_MESSAGE);
        return;
    }
    // No output yet (none chosen, or the last one went with another input
    // or with a removal over the input): "Remove" asks for one first, and
    // does nothing when the user cancels.
    if (toolForm.whyRemoveCannotStart() == ToolForm::RemoveBlock::noOutput) {
        handleOutputFileSelection();
        if (toolForm.whyRemoveCannotStart() != ToolForm::RemoveBlock::none) {
            return;
        }
    }
    input.resetPasswordTries();
    startRemoval(toolForm.removalJob(input.password()));
}

void DrubbWindow::startRemoval(RemovalJob job) {
    removalUnderWay = job;
    removal.start(std::move(job));
    toolForm.removalStarted();
    controls.restartProgress();
    // Disabled at once: nothing else in this frame's widget pass starts anything.
    controls.follow(toolForm, allPages.findingBlankPages());
}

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
            toolForm.removalEnded();
        }
        return;
    }
    const auto* report = std::get_if<engine::RemovalReport>(&*outcome);
    if (report != nullptr) {
        show_info_dialog(messages::removalDoneMessage(*report, removalUnderWay->outputFile));
    } else {
        // Whatever went wrong, the tool keeps running: the user may choose
        // other files and try again.
        show_error_dialog(messages::removalErrorMessage(std::get<engine::RemovalFailure>(*outcome),
                                                        removalUnderWay->inputFile, removalUnderWay->outputFile));
    }
    // Only now, the user having answered, do the controls come back.
    removalUnderWay.reset();
    toolForm.removalEnded(report != nullptr && toolForm.writesOverInput());
    // The output may have replaced the input.
    readInputPageCount();
}

double DrubbWindow::secondsUntilRedraw() const {
    // While the removal runs, the bar moves (or its block does) and frames
    // go on at a steady pace; at rest nothing changes by itself.
    return removal.busy() ? RemovalProgressBar::SECONDS_PER_STEP : std::numeric_limits<double>::infinity();
}

void DrubbWindow::readInputPageCount() {
    input.readPageCount();
    // Marks belong to the document they were made in.
    allPages.stopFindingBlankPages();
    if (input.path() == toolForm.inputFile()) {
        toolForm.rereadInput();
    } else {
        toolForm.chooseInput(input.path());
    }
    // Starts rendering at once, beside the reading: the count only decides
    // which of the pictures are shown.
    stripHost.strip().showDocument(input.path(), input.password());
    compareOutputWithInput();
}

void DrubbWindow::forgetInputFile() {
    input.forget();
    allPages.stopFindingBlankPages();
    toolForm.forgetInput();
    stripHost.strip().forgetDocument();
    compareOutputWithInput();
}

// The save dialog asks before it returns an existing file, and the user may
// still choose the input itself (by any name of it): then it is replaced,
// as any output is, once the removal is complete; the line says so first.
void DrubbWindow::compareOutputWithInput() {
    toolForm.setOutputIsInput(input.chosen() && !toolForm.outputFile().empty() &&
                              sys::sameFile(input.path(), toolForm.outputFile()));
}

bool DrubbWindow::askInputPassword() {
    if (gui::askInputPassword(*this, input)) {
        return true;
    }
    forgetInputFile();
    return false;
}

void DrubbWindow::takeArrivedPageCount() {
    switch (input.takeArrivedReading()) {
    case InputDocument::Arrival::nothing:
        break;
    case InputDocument::Arrival::reading:
        toolForm.takePageCount(*input.pageCount());
        break;
    case InputDocument::Arrival::passwordNeeded:
        toolForm.awaitPassword();
        if (askInputPassword()) {
            readInputPageCount();
        }
        break;
    }
}

void DrubbWindow::prepareFrame() {
    takeEndedRemoval();
    runKeyboardShortcuts();
    if (allPages.useInput(toolForm, get_input_events(), controls.fieldHasKeys(*this))) {
        closeAllPages();
    }
    allPages.takeBlankPages(toolForm);
    const std::vector<std::string>& dropped = get_dropped_files();
    if (!dropped.empty() && !removal.busy()) {
        // Several files dropped at once: the first is the input.
        useInputFile(sys::pathFromUtf8(dropped.front()));
    }
    takeArrivedPageCount();
    drawForm();
    if (allPages.isOpen()) {
        allPages.draw(*this, toolForm, stripHost.strip().lendPreviews(), stripHost.strip().documentGeneration());
    } else {
        drawRemovalStrip();
    }
    controls.follow(toolForm, allPages.findingBlankPages());
}

void DrubbWindow::drawForm() {
    controls.draw(*this, toolForm, removal.percentWritten());
}

void DrubbWindow::runKeyboardShortcuts() {
    for (const KeyboardShortcuts::Action action : shortcuts.pressedIn(get_input_events())) {
        switch (action) {
        case KeyboardShortcuts::Action::chooseInputFile:
            if (controls.inputButtonEnabled()) {
                handleInputFileSelection();
            }
            break;
        case KeyboardShortcuts::Action::chooseOutputFile:
            if (controls.outputButtonEnabled()) {
                handleOutputFileSelection();
            }
            break;
        case KeyboardShortcuts::Action::remove:
            if (controls.removeButtonEnabled()) {
                processPDF();
            }
            break;
        case KeyboardShortcuts::Action::allPages:
            if (controls.allPagesButtonEnabled()) {
                toggleAllPages();
            }
            break;
        }
    }
}

StripArea DrubbWindow::stripAreaFor(Vantor::Point windowSize) {
    return tool_layout::areaBelow(tool_layout::STRIP_TOP, windowSize);
}

StripArea DrubbWindow::pageGridAreaFor(Vantor::Point windowSize) {
    return tool_layout::areaBelow(tool_layout::PAGE_GRID_TOP, windowSize);
}

void DrubbWindow::drawRemovalStrip() {
    stripHost.draw(*this, toolForm);
}

void DrubbWindow::toggleAllPages() {
    if (allPages.isOpen()) {
        closeAllPages();
    } else if (allPages.open(*this, toolForm)) {
        controls.showViewButtons(true);
        stripHost.keepWindowSize();
    }
}

void DrubbWindow::closeAllPages() {
    allPages.close(stripHost.strip().lendPreviews());
    controls.showViewButtons(false);
}

void DrubbWindow::findBlankPages() {
    allPages.findBlankPages(toolForm, input.password());
}

}  // namespace gui
