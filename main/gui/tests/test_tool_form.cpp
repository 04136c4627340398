// The window's rules, on its model alone: what the line beside "Remove"
// says, which pages "Remove" takes (the fields' range or the marks), and
// when it can start.
#include "gui/form/ToolForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a reading as it looks after a successful count, so the tests can feed the form a page
// total directly.
engine::PageCountReading counted(int pages, bool signedDocument = false) {
    engine::PageCountReading reading;
    reading.outcome = engine::PageCountReading::Outcome::counted;
    reading.pageCount = pages;
    reading.digitallySigned = signedDocument;
    return reading;
}

// A form with a 12-page input and an output chosen.
gui::ToolForm formWithInput(int pages = 12) {
    gui::ToolForm form;
    form.chooseInput("in.pdf");
    // The count answers the reading that chooseInput starts, so it is given after the input is
    // chosen.
    form.takePageCount(counted(pages));
    form.chooseOutput("out.pdf");
    return form;
}

// The pages a removal by the form's job takes from a document of `pages`.
std::vector<int> removedPages(const gui::ToolForm& form, int pages) {
    // The mask has one entry per page with page 1 at index 0, so a true value at index 4 is
    // reported as page 5.
    const std::vector<bool> mask = form.removalJob({}).pages.removedPages(pages);
    std::vector<int> removed;
    for (std::size_t index = 0; index < mask.size(); ++index) {
        if (mask[index]) {
            removed.push_back(static_cast<int>(index) + 1);
        }
    }
    return removed;
}

// One form goes through all the steps, and each block builds on the state the block before it
// left; moving a block changes what the later ones see.
TEST(ToolForm, TheLineFollowsTheInputFromChoiceToCount) {
    gui::ToolForm form;
    EXPECT_EQ(form.removalPreviewText(), "Choose a PDF file (Ctrl+O) or drop one here") << "the first step";
    EXPECT_EQ(form.whyRemoveCannotStart(), gui::ToolForm::RemoveBlock::noInput);

    form.chooseInput("in.pdf");
    EXPECT_TRUE(form.readingPageCount());
    EXPECT_EQ(form.removalPreviewText(), "Reading\u2026");
    // The missing output is what is reported here, although the page count is still being read.
    EXPECT_EQ(form.whyRemoveCannotStart(), gui::ToolForm::RemoveBlock::noOutput);
    // Waiting for the password the user is asked for: still nothing counted.
    form.awaitPassword();
    EXPECT_FALSE(form.readingPageCount());
    EXPECT_EQ(form.countedPages(), 0);

    // No field has been typed into, so 5 to 8 is the range the form starts with. The true argument
    // marks the document as signed, which adds the second line of text.
    form.takePageCount(counted(12, true));
    EXPECT_EQ(form.removalPreviewText(), "Removes pages 5\u20138 of 12\nSigned: signature will be lost");
    form.chooseOutput("in.pdf");
    // The test tells the form itself that output and input are one file; this both adds the
    // warning and, with an output now chosen, leaves nothing that blocks the start.
    form.setOutputIsInput(true);
    EXPECT_EQ(form.whyRemoveCannotStart(), gui::ToolForm::RemoveBlock::none);
    EXPECT_EQ(form.removalPreviewText(),
              "Removes pages 5\u20138 of 12\nSigned: signature will be lost\n"
              "Writes over the input file: the pages it removes are lost for good");
    // Stops the test here if the size differs, because the lines below index the list. The text
    // above has three lines but there are two parts, so a part is not the same as a line.
    ASSERT_EQ(form.removalLineParts().size(), 2u);
    EXPECT_TRUE(form.removalLineParts()[1].warning) << "the warning is shown as one";
    EXPECT_FALSE(form.removalLineParts()[0].warning);

    form.forgetInput();
    form.setOutputIsInput(false);
    EXPECT_EQ(form.removalPreviewText(), "Choose a PDF file (Ctrl+O) or drop one here");
    EXPECT_EQ(form.countedPages(), 0);
}

TEST(ToolForm, AFieldThatIsNoExactNumberKeepsOrReadsANumberAndSaysWhich) {
    struct Case {
        const char* first;
        const char* last;
        int firstInForce;
        int lastInForce;
        std::string line;
    };
    // "1-3" gives 1, the number it begins with, while "abc" and the empty text give no number and
    // leave the values 5 and 8 in force. "20" and "30" are exact numbers, so they are taken as
    // typed even though the document ends at page 12.
    const std::vector<Case> cases = {
        {"2", "4", 2, 4, "Removes pages 2\u20134 of 12"},
        {"1-3", "8", 1, 8, "Removes pages 1\u20138 of 12\nFirst page: \"1-3\" is not a page number; using 1"},
        {"abc", "8", 5, 8, "Removes pages 5\u20138 of 12\nFirst page: \"abc\" is not a page number; using 5"},
        {"5", "", 5, 8, "Removes pages 5\u20138 of 12\nLast page is empty; using 8"},
        {"20", "30", 20, 30, "Pages 20\u201330 are not in this 12-page document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " to " + c.last);
        // A new form for each row, so that the value an unreadable field falls back to is the
        // starting one and not what an earlier row typed.
        gui::ToolForm form = formWithInput();
        form.typeFirstPage(c.first);
        form.typeLastPage(c.last);
        EXPECT_EQ(form.firstPage(), c.firstInForce);
        EXPECT_EQ(form.lastPage(), c.lastInForce);
        EXPECT_EQ(form.removalPreviewText(), c.line);
        // A field reads as typed when its text equals the number in force: "2" does, while "1-3"
        // does not, since 1 is in force. The check covers the first field alone, so the row with
        // an empty last field expects true.
        EXPECT_EQ(form.fieldReadsAsTyped(messages::PageField::first), std::string(c.first) == std::to_string(c.firstInForce));
        // A range outside the document is still the user's to try: the
        // removal tells what came of it.
        EXPECT_TRUE(form.removeEnabled());
    }
}

TEST(ToolForm, MarksAreInForceUntilTheFieldsAreTypedIntoOrTheInputIsReadAgain) {
    gui::ToolForm form = formWithInput();
    EXPECT_EQ(form.shownMarks(), engine::PageRuns::range(5, 8)) << "the view starts from the fields' range";
    EXPECT_EQ(removedPages(form, 12), (std::vector<int>{5, 6, 7, 8}));

    engine::PageRuns marks;
    // These pages share none with the fields' range 5 to 8, so the removed pages show clearly
    // which of the two is in force.
    marks.set(3, true);
    marks.set(10, 11, true);
    form.markPages(marks);
    EXPECT_TRUE(form.marksInForce());
    EXPECT_EQ(form.removalPreviewText(), "Removes pages 3 and 10\u201311 of 12");
    EXPECT_EQ(removedPages(form, 12), (std::vector<int>{3, 10, 11}));

    // Nothing marked: "Remove" would do nothing, and is disabled.
    form.markPages({});
    EXPECT_FALSE(form.removeEnabled());
    EXPECT_EQ(form.removalPreviewText(), "No page is marked: nothing will be removed");

    // Marks are set again before each action that should end them; otherwise the check that they
    // are not in force would pass without the action doing anything.
    form.markPages(marks);
    // Only the last field changes, so the range becomes 5 to 9, with 5 still from the start.
    form.typeLastPage("9");
    EXPECT_FALSE(form.marksInForce());
    EXPECT_EQ(removedPages(form, 12), (std::vector<int>{5, 6, 7, 8, 9}));

    form.markPages(marks);
    form.rereadInput();
    EXPECT_FALSE(form.marksInForce()) << "marks belong to the document they were made in";
    form.markPages(marks);
    form.chooseInput("other.pdf");
    EXPECT_FALSE(form.marksInForce());
}

TEST(ToolForm, BlankPagesFoundAreAddedToTheMarksCutToTheDocumentOrNoted) {
    gui::ToolForm form = formWithInput();
    engine::PageRuns found;
    found.set(2, true);
    // Runs past the end of the 12-page document on purpose: of 12 to 15 only page 12 may remain.
    found.set(12, 15, true);
    form.takeBlankPages(found);
    EXPECT_EQ(form.shownMarks().pageListText(), "2,5-8,12") << "added to the fields' range shown as marks";
    EXPECT_EQ(removedPages(form, 12), (std::vector<int>{2, 5, 6, 7, 8, 12}));

    // "Clear marks" first: the blank pages alone.
    form.clearMarks();
    EXPECT_TRUE(form.shownMarks().empty());
    EXPECT_FALSE(form.removeEnabled());
    // After clearing, the marks are in force but empty, so the found pages are added to nothing.
    // The first call had no marks in force and started from 5 to 8.
    form.takeBlankPages(found);
    EXPECT_EQ(form.shownMarks().pageListText(), "2,12");
    // The first undo takes back the blank pages just added, the second the clearing, which
    // restores 2, 5-8 and 12. The note names the change undone last.
    ASSERT_TRUE(form.undoMarks());
    ASSERT_TRUE(form.undoMarks());
    EXPECT_EQ(form.removalPreviewText(),
              "Removes pages 2, 5\u20138 and 12 of 12\nUndone: clearing the marks");

    // Typing the value that is already in force still ends the marks, so the line returns to the
    // range 5 to 8.
    form.typeFirstPage("5");
    form.takeBlankPages({});
    EXPECT_FALSE(form.marksInForce()) << "none found leaves the pages as they were";
    EXPECT_EQ(form.removalPreviewText(), "Removes pages 5\u20138 of 12\nNo blank pages found");
    form.blankPagesFailed();
    EXPECT_EQ(form.removalPreviewText(), "Removes pages 5\u20138 of 12\nThe blank pages cannot be found");
    // Takes the note about the search off the line and leaves the pages alone.
    form.blankPagesSearched();
    EXPECT_EQ(form.removalPreviewText(), "Removes pages 5\u20138 of 12");
}

TEST(ToolForm, RemoveIsDisabledWhileItWorksAndTakesTheFilesAndPassword) {
    gui::ToolForm form = formWithInput();
    const gui::RemovalJob job = form.removalJob(sys::Secret("secret"));
    EXPECT_EQ(job.inputFile, "in.pdf");
    EXPECT_EQ(job.outputFile, "out.pdf");
    EXPECT_EQ(job.password.view(), "secret");
    form.removalStarted();
    EXPECT_FALSE(form.removeEnabled());
    form.removalEnded();
    EXPECT_TRUE(form.removeEnabled());
}

// "Remove" never writes where the user did not just ask: an output chosen
// for one input does not stay for the next, and one that replaced its input
// goes with the removal.
TEST(ToolForm, AnOutputBelongsToItsInputAndGoesOnceItReplacedIt) {
    gui::ToolForm form;
    form.chooseOutput("early.pdf");
    form.chooseInput("a.pdf");
    EXPECT_EQ(form.outputFile(), "early.pdf") << "an output chosen before any input stays";
    form.chooseInput("a.pdf");
    EXPECT_EQ(form.outputFile(), "early.pdf") << "the same input again keeps it";
    form.chooseInput("b.pdf");
    EXPECT_TRUE(form.outputFile().empty());
    EXPECT_EQ(form.whyRemoveCannotStart(), gui::ToolForm::RemoveBlock::noOutput);

    form.chooseOutput("b out.pdf");
    form.removalStarted();
    // False says that the removal did not replace the input, so the chosen output may serve again.
    form.removalEnded(false);
    EXPECT_EQ(form.outputFile(), "b out.pdf") << "a removal to another file keeps the output";

    form.chooseOutput("b.pdf");
    form.setOutputIsInput(true);
    form.removalStarted();
    form.removalEnded(true);
    EXPECT_TRUE(form.outputFile().empty()) << "the output that replaced the input goes";
    EXPECT_FALSE(form.writesOverInput());
    EXPECT_EQ(form.whyRemoveCannotStart(), gui::ToolForm::RemoveBlock::noOutput);
}

// Every change of the marks can be taken back and brought back again, the
// line telling which; a new document or typing into a field starts afresh.
TEST(ToolForm, UndoAndRedoWalkTheChangesOfTheMarks) {
    gui::ToolForm form = formWithInput();
    EXPECT_FALSE(form.undoMarks()) << "nothing to undo yet";
    engine::PageRuns byHand;
    byHand.set(1, true);
    form.markPages(byHand);
    engine::PageRuns blank;
    blank.set(3, true);
    // markPages sets the marks as a whole, but blank pages are added to them: page 1 by hand and
    // page 3 found give "1,3".
    form.takeBlankPages(blank);
    EXPECT_EQ(form.shownMarks().pageListText(), "1,3");

    ASSERT_TRUE(form.undoMarks());
    EXPECT_EQ(form.shownMarks().pageListText(), "1");
    EXPECT_EQ(form.removalPreviewText(), "Removes page 1 of 12\nUndone: the blank pages found");
    // The step before the first marking is the fields' range, not an empty set of marks, so this
    // undo puts the marks out of force.
    ASSERT_TRUE(form.undoMarks());
    EXPECT_FALSE(form.marksInForce()) << "back to the fields' range";
    EXPECT_EQ(form.shownMarks().pageListText(), "5-8");
    EXPECT_EQ(form.removalPreviewText(), "Removes pages 5\u20138 of 12\nUndone: pages marked by hand");
    EXPECT_FALSE(form.undoMarks());

    ASSERT_TRUE(form.redoMarks());
    ASSERT_TRUE(form.redoMarks());
    EXPECT_EQ(form.shownMarks().pageListText(), "1,3");
    EXPECT_EQ(form.removalPreviewText(), "Removes pages 1 and 3 of 12\nRedone: the blank pages found");
    EXPECT_FALSE(form.redoMarks());

    // A change after an undo drops what could have been redone.
    ASSERT_TRUE(form.undoMarks());
    form.markPages(byHand);
    EXPECT_FALSE(form.redoMarks());

    form.typeFirstPage("2");
    EXPECT_FALSE(form.undoMarks()) << "typing into a field starts afresh";
    // Gives the form a change to undo, so that the false below comes from choosing another input.
    form.markPages(byHand);
    form.chooseInput("other.pdf");
    EXPECT_FALSE(form.undoMarks()) << "another document starts afresh";
}

// Taking every page away is done as asked, but said first, as a warning.
TEST(ToolForm, RemovingEveryPageIsWarnedOfInTheLine) {
    gui::ToolForm form = formWithInput(4);
    // The range is cut to the document, so 1 to 9 covers all four pages and brings the warning.
    form.setPageRange(1, 9);
    EXPECT_EQ(form.removalPreviewText(),
              "Removes pages 1\u20134 of 4\nThe output will have no pages, which most PDF readers will not open");
    ASSERT_EQ(form.removalLineParts().size(), 2u);
    EXPECT_TRUE(form.removalLineParts()[1].warning);
    EXPECT_TRUE(form.removeEnabled()) << "it is the user's to do";
    // Page 1 now stays, so the output has a page and the warning part goes.
    form.setPageRange(2, 9);
    EXPECT_EQ(form.removalLineParts().size(), 1u);
}

}  // namespace
