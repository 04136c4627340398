/*
 * Holds the state behind the removal window and derives from it what a removal takes and what the
 * line beside the button says. Choosing or rereading an input empties the reading, the marks and
 * the undo history; takePageCount then supplies the count that the preview rests on. Typed fields
 * and marks both end up in `pages`, which removalJob reads. Each new change of the marks first
 * goes through rememberMarks, whose steps undoMarks and redoMarks swap back and forth.
 */
#include "gui/form/ToolForm.h"

#include "gui/form/PageNumber.h"
#include "gui/form/RemovalLine.h"
#include "messages/RemovalMessages.h"
#include "messages/SignatureMessages.h"
#include "system/Utf8Path.h"

#include <utility>

namespace gui {

void ToolForm::chooseInput(std::filesystem::path file) {
    // An output chosen for a.pdf goes when b.pdf is chosen, but stays when a.pdf is chosen again.
    // An empty `outputFor` means the output belongs to no input yet, so it is kept and tied to
    // this one.
    if (!outputFor.empty() && outputFor != file) {
        output.clear();
        outputIsInput = false;
    }
    input = std::move(file);
    outputFor = output.empty() ? std::filesystem::path() : input;
    rereadInput();
}

void ToolForm::chooseOutput(std::filesystem::path file) {
    output = std::move(file);
    outputFor = input;
}

void ToolForm::removalEnded(bool replacedInput) {
    removingNow = false;
    if (replacedInput) {
        output.clear();
        outputFor.clear();
        outputIsInput = false;
    }
}

void ToolForm::forgetInput() {
    input.clear();
    readingNow = false;
    reading.reset();
    pages.setPageCount(0);
    pages.dropMarks();
    blankNote.clear();
    forgetMarkHistory();
}

void ToolForm::rereadInput() {
    readingNow = true;
    reading.reset();
    pages.setPageCount(0);
    pages.dropMarks();
    blankNote.clear();
    forgetMarkHistory();
}

void ToolForm::takePageCount(engine::PageCountReading newReading) {
    readingNow = false;
    reading = std::move(newReading);
    // countedPages looks at `reading`, so this comes after the reading is stored; a failed reading
    // gives 0.
    pages.setPageCount(countedPages());
}

int ToolForm::countedPages() const {
    return inputChosen() && reading && reading->outcome == engine::PageCountReading::Outcome::counted
               ? reading->pageCount
               : 0;
}

void ToolForm::typeFirstPage(std::string text) {
    firstText = std::move(text);
    readFields();
}

void ToolForm::typeLastPage(std::string text) {
    lastText = std::move(text);
    readFields();
}

void ToolForm::setPageRange(int firstPage, int lastPage) {
    firstText = std::to_string(firstPage);
    lastText = std::to_string(lastPage);
    readFields();
}

// A text that is no number keeps the number typed before, while the field
// keeps showing what the user typed.
void ToolForm::readFields() {
    // Both fields are read again whichever one changed: with 5 to 8 in force and "x" typed as the
    // first page, 5 to 8 is set again.
    pages.setRange(parsePageNumber(firstText).value_or(pages.firstPage()),
                   parsePageNumber(lastText).value_or(pages.lastPage()));
    blankNote.clear();
    // An undo step is a copy of all of `pages`, so an old one would bring back the former range
    // too.
    forgetMarkHistory();
}

bool ToolForm::fieldReadsAsTyped(messages::PageField field) const {
    return isExactPageNumber(field == messages::PageField::first ? firstText : lastText);
}

void ToolForm::markPages(engine::PageRuns marks) {
    // Must come before the change, as it copies `pages` as it stands.
    rememberMarks(messages::MarksChange::byHand);
    pages.mark(std::move(marks));
    blankNote.clear();
}

void ToolForm::clearMarks() {
    // Marks in force that are already empty add no undo step. While the fields' range is in force,
    // clearing goes on and puts an empty set of marks in its place.
    if (removingNow || (pages.marked() && pages.shown().empty())) {
        return;
    }
    rememberMarks(messages::MarksChange::cleared);
    pages.mark({});
    blankNote.clear();
}

void ToolForm::rememberMarks(messages::MarksChange change) {
    // Undo and redo only shift a step between the stacks, so both together stay within UNDO_STEPS:
    // 200 changes and 3 undos leave 197 and 3, and a new change then gives 198 and 0.
    if (undoSteps.size() == UNDO_STEPS) {
        undoSteps.erase(undoSteps.begin());
    }
    undoSteps.push_back({pages, change});
    redoSteps.clear();
}

void ToolForm::forgetMarkHistory() {
    undoSteps.clear();
    redoSteps.clear();
}

bool ToolForm::undoMarks() {
    if (undoSteps.empty() || removingNow) {
        return false;
    }
    MarksStep step = std::move(undoSteps.back());
    undoSteps.pop_back();
    // On the redo stack `before` holds the state this undo replaces, so redoMarks can make the
    // same swap in reverse. The copy has to be taken before `pages` is overwritten.
    redoSteps.push_back({pages, step.change});
    pages = std::move(step.before);
    blankNote = messages::marksUndoNote(step.change, false);
    return true;
}

bool ToolForm::redoMarks() {
    if (redoSteps.empty() || removingNow) {
        return false;
    }
    MarksStep step = std::move(redoSteps.back());
    redoSteps.pop_back();
    undoSteps.push_back({pages, step.change});
    pages = std::move(step.before);
    blankNote = messages::marksUndoNote(step.change, true);
    return true;
}

void ToolForm::takeBlankPages(engine::PageRuns found) {
    if (found.empty()) {
        blankNote = messages::NO_BLANK_PAGES_TEXT;
        return;
    }
    // For review: the user unmarks what is to stay, then "Remove".
    engine::PageRuns marks = shownMarks();
    // Starting from the shown marks keeps the fields' range as marks: with 5 to 8 in force and
    // blank pages 2 and 10 found, 2, 5 to 8 and 10 are marked.
    for (const engine::PageRuns::Run& run : found.runs()) {
        marks.set(run.first, run.last, true);
    }
    rememberMarks(messages::MarksChange::blankPages);
    pages.mark(std::move(marks));
    blankNote.clear();
}

void ToolForm::blankPagesFailed() {
    blankNote = messages::BLANK_PAGES_FAILED_TEXT;
}

ToolForm::RemoveBlock ToolForm::whyRemoveCannotStart() const {
    if (!inputChosen()) {
        return RemoveBlock::noInput;
    }
    if (output.empty()) {
        return RemoveBlock::noOutput;
    }
    return RemoveBlock::none;
}

RemovalJob ToolForm::removalJob(const sys::Secret& password) const {
    return {sys::utf8FromPath(input), sys::utf8FromPath(output), pages.selection(), password};
}

std::vector<ToolForm::LinePart> ToolForm::removalLineParts() const {
    std::vector<LinePart> parts;
    // The order here is the order of the lines shown. `part` is a copy because elements of an
    // initializer list are const and could not be moved from.
    for (LinePart part : {LinePart{whatRemoveDoes()}, LinePart{takesEveryPage() ? messages::NO_PAGES_LEFT_NOTE : "", true},
                          LinePart{blankNote},
                          LinePart{outputIsInput ? messages::WRITES_OVER_INPUT_NOTE : "", true},
                          LinePart{fieldNote(messages::PageField::first)},
                          LinePart{fieldNote(messages::PageField::last)}}) {
        if (!part.text.empty()) {
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

std::string ToolForm::removalPreviewText() const {
    std::vector<std::string> texts;
    for (const LinePart& part : removalLineParts()) {
        texts.push_back(part.text);
    }
    return removalLineText(texts);
}

std::string ToolForm::fieldNote(messages::PageField field) const {
    if (fieldReadsAsTyped(field)) {
        return "";
    }
    return field == messages::PageField::first ? messages::pageFieldNote(field, firstText, pages.firstPage())
                                               : messages::pageFieldNote(field, lastText, pages.lastPage());
}

bool ToolForm::takesEveryPage() const {
    // Without the first test, an uncounted input with nothing shown would compare 0 with 0 and
    // give the warning.
    return countedPages() > 0 && shownMarks().pageCount() == countedPages();
}

std::string ToolForm::whatRemoveDoes() const {
    if (!inputChosen()) {
        return messages::FIRST_STEP_HINT;
    }
    if (!reading) {
        return messages::READING_TEXT;
    }
    if (reading->outcome == engine::PageCountReading::Outcome::counted) {
        const std::string preview = pages.marked()
                                        ? messages::markedPagesPreview(reading->pageCount, shownMarks())
                                        : messages::removalPreview(reading->pageCount, firstPage(), lastPage());
        // The note on a signed input starts a line of its own.
        return reading->digitallySigned ? preview + "\n" + messages::SIGNED_INPUT_NOTE : preview;
    }
    if (reading->outcome == engine::PageCountReading::Outcome::passwordNeeded) {
        return messages::NEEDS_PASSWORD_TEXT;
    }
    return messages::shortReadFailureReason(reading->failure);
}

}  // namespace gui
