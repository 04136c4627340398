#pragma once

#include <string>

namespace messages {

// The window's own words about its fields, its buttons and what "Remove"
// will do, beside the sentences shared with the command line.

// Above the two page fields.
inline constexpr const char* FIRST_PAGE_LABEL = "First page";
inline constexpr const char* LAST_PAGE_LABEL = "Last page";

// The buttons' hover hints, with the keyboard shortcut that does the same.
inline constexpr const char* INPUT_FILE_HINT = "Choose the PDF to remove pages from (Ctrl+O)";
inline constexpr const char* OUTPUT_FILE_HINT = "Choose where the result is saved (Ctrl+S)";
inline constexpr const char* REMOVE_HINT = "Remove the pages and save the result (Ctrl+R)";
inline constexpr const char* ALL_PAGES_HINT = "Show every page, to mark the ones to remove (Ctrl+G)";
inline constexpr const char* BLANK_PAGES_HINT = "Find the blank pages and mark them for removal too";
inline constexpr const char* CLEAR_MARKS_HINT = "Unmark every page";

// Why the window cannot open (messages::cannotOpenWindowMessage tells it):
// without a display SDL would open it where nobody can ever see it.
inline constexpr const char* NO_DISPLAY_REASON = "no display is available to show the window on.";

// The buttons of the form.
inline constexpr const char* INPUT_FILE_LABEL = "Input file";
inline constexpr const char* OUTPUT_FILE_LABEL = "Output file";
inline constexpr const char* REMOVE_LABEL = "Remove";

// The file dialogs' titles, and the name of the files they show.
inline constexpr const char* INPUT_FILE_DIALOG_TITLE = "Select input file";
inline constexpr const char* OUTPUT_FILE_DIALOG_TITLE = "Select output file";
inline constexpr const char* PDF_FILES_FILTER = "PDF files";

// Beside "Remove" while the input's page count is read.
inline constexpr const char* READING_TEXT = "Reading\u2026";

// After the last try of a password for the file `fileName`: `The password
// for "a.pdf" was wrong 3 times, so the file is not used.`
std::string passwordTriesUsedMessage(const std::string& fileName, int tries);

// The buttons that show every page, and that mark the blank ones there.
inline constexpr const char* ALL_PAGES_LABEL = "All pages";
inline constexpr const char* BLANK_PAGES_LABEL = "Blank pages";
inline constexpr const char* CLEAR_MARKS_LABEL = "Clear marks";
// Beside "Blank pages" while they are looked for; in the line beside
// "Remove" when none were found, or when they cannot be found.
inline constexpr const char* FINDING_BLANK_PAGES_TEXT = "Finding blank pages\u2026";
inline constexpr const char* NO_BLANK_PAGES_TEXT = "No blank pages found";
inline constexpr const char* BLANK_PAGES_FAILED_TEXT = "The blank pages cannot be found";

// In the line beside "Remove" after Ctrl+Z (undone) or Ctrl+Shift+Z and
// Ctrl+Y (redone) in the view of all pages, telling what came back or went
// again: "Undone: pages marked by hand", "Redone: the blank pages found".
enum class MarksChange { byHand, blankPages, cleared };
std::string marksUndoNote(MarksChange change, bool redone);

// The save dialog suggests the input's name with this added, e.g.
// "report (pages removed).pdf" for "report.pdf".
inline constexpr const char* OUTPUT_NAME_SUFFIX = " (pages removed)";

// Beside "Remove", in the warning colour, when the chosen output is the
// input file itself.
inline constexpr const char* WRITES_OVER_INPUT_NOTE = "Writes over the input file: the pages it removes are lost for good";

enum class PageField { first, last };

// Why "Remove" uses `numberInForce` although the field shows `text`, which
// is not exactly a page number: `First page: "1-3" is not a page number;
// using 1`, or `Last page is empty; using 8`. A long text is shortened, and
// line breaks typed into it show as "↵".
std::string pageFieldNote(PageField field, const std::string& text, int numberInForce);

}  // namespace messages
