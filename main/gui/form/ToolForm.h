#pragma once

// The tool window's state and its rules, apart from any window: the chosen
// files, what the page fields hold, the pages "Remove" takes (ChosenPages.h),
// what the input's page count is, and the line beside "Remove" that tells
// all of it. The window's views draw it and turn what the user does into
// the calls below; background work (the page count, the removal, the
// blank-page search) reports here when it ends. Plain data and rules: its
// tests need no display.

#include "engine/PageCount.h"
#include "engine/PageRuns.h"
#include "gui/jobs/RemovalJob.h"
#include "gui/form/ChosenPages.h"
#include "gui/form/RemovalLine.h"
#include "messages/WindowMessages.h"
#include "system/Secret.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gui {

class ToolForm {
public:
    // The range the window starts with; the fields show these numbers.
    static constexpr int DEFAULT_FIRST_PAGE = 5;
    static constexpr int DEFAULT_LAST_PAGE = 8;

    // --- The input document.
    // Takes `file` as the input (one that does not exist too); its page
    // count is being read. Marks belong to the document they were made in:
    // the fields' range is in force again. An output chosen for another
    // input goes: a new input never writes where the last one's result went
    // (one chosen before any input stays, and is this input's from now on).
    void chooseInput(std::filesystem::path file);
    // No input any more (its password was not given).
    void forgetInput();
    // The page count is read afresh, the input staying the same (with a new
    // password, or after a removal whose output may have replaced it);
    // marks are dropped, as for another document.
    void rereadInput();
    // The reading has ended with the count, or why the file cannot be read.
    void takePageCount(engine::PageCountReading reading);
    // The reading found the input needs a (different) password: the count
    // stays unknown while the user is asked for one.
    void awaitPassword() { readingNow = false; }

    const std::filesystem::path& inputFile() const { return input; }
    bool inputChosen() const { return !input.empty(); }
    // Whether the page count is being read.
    bool readingPageCount() const { return readingNow; }
    // The latest reading; none while the count is read or a password is
    // waited for.
    const std::optional<engine::PageCountReading>& pageCount() const { return reading; }
    // The count when the input is chosen and counted; 0 otherwise.
    int countedPages() const;

    // --- The output.
    // `isInput`: whether it is the input file by any name, as the file
    // system tells (sameFile); asked again with setOutputIsInput whenever
    // either file changes.
    void chooseOutput(std::filesystem::path file);
    void setOutputIsInput(bool isInput) { outputIsInput = isInput; }
    const std::filesystem::path& outputFile() const { return output; }
    bool writesOverInput() const { return outputIsInput; }

    // --- The page fields, as typed. A text that is no number keeps the
    // number read before; either way the range is in force again.
    void typeFirstPage(std::string text);
    void typeLastPage(std::string text);
    // Both fields, as if these numbers were typed.
    void setPageRange(int firstPage, int lastPage);
    const std::string& firstPageText() const { return firstText; }
    const std::string& lastPageText() const { return lastText; }
    // Whether a field's text is exactly a page number (PageNumber.h); the
    // line has a note on each that is not.
    bool fieldReadsAsTyped(messages::PageField field) const;
    // The numbers in force: the last that the fields read as numbers.
    int firstPage() const { return pages.firstPage(); }
    int lastPage() const { return pages.lastPage(); }

    // --- The pages marked by sight.
    // What the view of all pages shows as marked: the marks in force, or
    // the fields' range cut to the document.
    const engine::PageRuns& shownMarks() const { return pages.shown(); }
    // The user marked or unmarked pages in the view: these are in force
    // (cut to the document).
    void markPages(engine::PageRuns marks);
    // "Clear marks": no page is marked (and "Remove" is disabled until one is).
    void clearMarks();
    bool marksInForce() const { return pages.marked(); }

    // --- Undo and redo of every change of the marks, by hand or by "Blank
    // pages", back to the marks of the document as it was read (another
    // document, or typing into the fields, starts afresh). False when
    // there is nothing to undo or redo. The line tells what was undone or
    // redone until the marks change again.
    bool undoMarks();
    bool redoMarks();
    // At most this many changes are kept to undo.
    static constexpr std::size_t UNDO_STEPS = 200;

    // --- "Blank pages".
    void blankPagesSearched() { blankNote.clear(); }
    // The blank pages found are marked too, beside those marked already,
    // for review (cut to the document, which may have grown shorter
    // meanwhile); none found, a note.
    void takeBlankPages(engine::PageRuns found);
    void blankPagesFailed();

    // --- "Remove".
    enum class RemoveBlock { none, noInput, noOutput };
    // Why "Remove" cannot start now, if it cannot (the user is told).
    RemoveBlock whyRemoveCannotStart() const;
    // Whether "Remove" is enabled: not while it works, and not while marks
    // are in force and none is left.
    bool removeEnabled() const { return !removingNow && !(pages.marked() && shownMarks().empty()); }
    // What "Remove" does now: the chosen files and pages, with `password`.
    RemovalJob removalJob(const sys::Secret& password) const;
    void removalStarted() { removingNow = true; }
    // The removal has ended, however it went; the output may have replaced
    // the input, whose count is read again (rereadInput). `replacedInput`:
    // it wrote its output over the input file; then the output goes, so
    // that "Remove" again cannot cut the shortened file once more.
    void removalEnded(bool replacedInput = false);
    bool removing() const { return removingNow; }

    // --- The line beside "Remove": what it will do, "Reading…" while the
    // page count is read, or why the input cannot be read (without input:
    // what to do first); then the warning when it would leave no page, the
    // blank pages' note (or what undo or redo did), the warning that the
    // output is the input, and a note on each page field whose text is not
    // exactly a page number, telling the number in force. Its parts one to
    // a line; the warnings' parts are `warning` (shown in the warning
    // colour).
    using LinePart = RemovalLinePart;
    std::vector<LinePart> removalLineParts() const;
    std::string removalPreviewText() const;

private:
    std::string whatRemoveDoes() const;
    // Whether "Remove" would leave the output without a page.
    bool takesEveryPage() const;
    // The marks are about to change: what they were goes on the undo stack.
    void rememberMarks(messages::MarksChange change);
    void forgetMarkHistory();
    std::string fieldNote(messages::PageField field) const;
    void readFields();

    std::filesystem::path input;
    bool readingNow = false;
    std::optional<engine::PageCountReading> reading;
    std::filesystem::path output;
    // The input the output was chosen for; empty: chosen before any input.
    std::filesystem::path outputFor;
    bool outputIsInput = false;
    std::string firstText = std::to_string(DEFAULT_FIRST_PAGE);
    std::string lastText = std::to_string(DEFAULT_LAST_PAGE);
    ChosenPages pages{DEFAULT_FIRST_PAGE, DEFAULT_LAST_PAGE};
    // "No blank pages found", or why they cannot be found; or what undo or
    // redo did.
    std::string blankNote;
    struct MarksStep {
        ChosenPages before;
        messages::MarksChange change;
    };
    std::vector<MarksStep> undoSteps;
    std::vector<MarksStep> redoSteps;
    bool removingNow = false;
};

}  // namespace gui
