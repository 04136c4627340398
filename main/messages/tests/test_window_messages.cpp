/*
 * Checks the note about a page field's text against a table of examples, comparing whole
 * sentences. A single parameterised test runs once for each NoteCase and passes its field, text
 * and number to pageFieldNote, so no window is needed.
 */
#include "messages/WindowMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using messages::PageField;
using messages::pageFieldNote;

struct NoteCase {
    PageField field;
    std::string text;
    // The number that is used instead of the text; the note only repeats it.
    int numberInForce;
    std::string expected;
};

class PageFieldNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(PageFieldNotes, TellTheFieldTheTextAndTheNumberInForce) {
    const NoteCase& example = GetParam();
    EXPECT_EQ(pageFieldNote(example.field, example.text, example.numberInForce), example.expected);
}

// The note does not judge the text itself: "-2" is called no page number although -2 is in force,
// because the caller has decided that. The cases have no names and are numbered by position, so
// inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, PageFieldNotes,
    ::testing::Values(
        NoteCase{PageField::first, "1-3", 1, "First page: \"1-3\" is not a page number; using 1"},
        NoteCase{PageField::last, "x", 8, "Last page: \"x\" is not a page number; using 8"},
        NoteCase{PageField::first, "", 5, "First page is empty; using 5"},
        NoteCase{PageField::last, "", 8, "Last page is empty; using 8"},
        // A line break typed into the field stays on the line, visibly.
        NoteCase{PageField::last, "8\n", 8, "Last page: \"8\u21b5\" is not a page number; using 8"},
        // Long texts are shortened to ten characters, counted as characters.
        NoteCase{PageField::first, "123456789012", 5, "First page: \"1234567890\u2026\" is not a page number; using 5"},
        NoteCase{PageField::first, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 5,
                 "First page: \"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u2026\" is not a page "
                 "number; using 5"},
        NoteCase{PageField::first, "-2", -2, "First page: \"-2\" is not a page number; using -2"}));

}  // namespace
