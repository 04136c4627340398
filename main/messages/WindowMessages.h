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

// The save dialog suggests the input's name with this added, e.g.
// "report (pages removed).pdf" for "report.pdf".
inline constexpr const char* OUTPUT_NAME_SUFFIX = " (pages removed)";

// Beside "Remove" when the chosen output is the input file itself.
inline constexpr const char* WRITES_OVER_INPUT_NOTE = "Writes over the input file";

enum class PageField { first, last };

// Why "Remove" uses `numberInForce` although the field shows `text`, which
// is not exactly a page number: `First page: "1-3" is not a page number;
// using 1`, or `Last page is empty; using 8`. A long text is shortened, and
// line breaks typed into it show as "↵".
std::string pageFieldNote(PageField field, const std::string& text, int numberInForce);

}  // namespace messages
