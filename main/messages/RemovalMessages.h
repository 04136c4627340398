#pragma once

#include "engine/PageRuns.h"
#include "engine/RemovalFailure.h"

#include <exception>
#include <string>

namespace engine {
struct RemovalReport;
}  // namespace engine

namespace messages {

// The texts the tool shows the user about a page removal. Paths are UTF-8
// and are shown as they are, in double quotes.

inline constexpr const char* NO_INPUT_FILE_MESSAGE = "Please choose an input file first.";

// On the command line after a password was needed and none was given.
inline constexpr const char* PASSWORD_FILE_HINT =
    "Give it with --password-file FILE (the password on the file's first line; - reads standard input).";

// In the window, in the warning colour beside "Remove" when it would take
// every page away, and after "Done!" when it did (it does what was asked).
inline constexpr const char* NO_PAGES_LEFT_NOTE = "The output will have no pages, which most PDF readers will not open";
inline constexpr const char* NO_PAGES_WRITTEN_NOTE = "The output has no pages, which most PDF readers will not open.";

// What the empty window says in the line's place: what to do first.
inline constexpr const char* FIRST_STEP_HINT = "Choose a PDF file (Ctrl+O) or drop one here";

// What a removal did, e.g. `Removed 4 pages (5–8); "out.pdf" has 116 pages.`
// or `No page was removed: the document has 120 pages; "out.pdf" is a copy of
// it.` The output is named by its file name.
std::string removalSummary(const engine::RemovalReport& report, const std::string& outputFile);

// Told when the PDF library had to repair the input (a repaired document may
// have lost content, e.g. have blank pages).
inline constexpr const char* REPAIRED_INPUT_MESSAGE =
    "The input file was damaged and has been repaired as far as possible, so please check the output file.";

// "Done!", a blank line and the summary; after another blank line
// REPAIRED_INPUT_MESSAGE when the input was repaired.
std::string removalDoneMessage(const engine::RemovalReport& report, const std::string& outputFile);

// What "Remove" will do to a document of pageCount pages, e.g. "Removes pages
// 5–8 of 120" or "Pages 130–140 are not in this 120-page document".
std::string removalPreview(int pageCount, int startPage, int endPage);

// What "Remove" will do with the pages marked in a document of pageCount
// pages, as a list: "Removes page 3 of 196", "Removes pages 3, 5–8 and 12 of
// 196"; a list of more runs than fit the line names the first few and the
// last: "Removes 10000 pages of 20000: 1, 3, 5, 7, …, 19999"; none marked:
// NOTHING_MARKED_TEXT. Takes time in the few runs named, not in the pages.
std::string markedPagesPreview(int pageCount, const engine::PageRuns& marked);
inline constexpr const char* NOTHING_MARKED_TEXT = "No page is marked: nothing will be removed";

// Beside "Remove", for an input that needs a password (which the window then
// asks for); an error message says the same words.
inline constexpr const char* NEEDS_PASSWORD_TEXT = "Needs a password";

// A few words on why the input cannot be read ("Not a PDF file, or damaged
// beyond repair", "The file does not exist", ...): the words that
// removalErrorMessage uses for the same failure, so that the window's line
// and its error message, and the command line, say one thing.
std::string shortReadFailureReason(const engine::RemovalFailure& failure);

// Said when the output file is the input file itself, under its own name or
// another (a link, "./a.pdf"), and replacing the input was not asked for:
// `The output "a.pdf" is the input file. Nothing was done: the input is
// replaced only with --replace-input.`, or `The output "b.pdf" is the input
// file "a.pdf" under another name. ...`.
std::string outputIsTheInputMessage(const std::string& inputFile, const std::string& outputFile);

// `The file for the removed pages "a.pdf" is the input file. Nothing was
// done.` (`otherRole`: "input file" or "output file"), or `... is the input
// file "a.pdf" under another name. ...`: --removed-to never writes over
// either, --replace-input or not.
std::string removedPagesFileClashMessage(const std::string& removedTo, const std::string& otherFile,
                                        const char* otherRole);

// Why removing pages from inputFile into outputFile failed, in the user's
// words: `Cannot read "in.pdf": not a PDF file, or damaged beyond repair.`
std::string removalErrorMessage(const engine::RemovalFailure& failure, const std::string& inputFile,
                                const std::string& outputFile);
// The same for the exception that removePages threw.
std::string removalErrorMessage(const std::exception_ptr& failure, const std::string& inputFile,
                                const std::string& outputFile);

}  // namespace messages
