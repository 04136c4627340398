/*
 * Puts the plan, the result and the failure of a removal into the user's words. Previews are made
 * from page numbers or marks before a removal, summaries from its report afterwards. A failure
 * passes first through one shared helper for unreadable inputs, and only kinds it has no words for
 * are handled by the short or the long message on their own. Nothing here keeps state: each
 * function builds its text from its arguments. Reasons are clauses without a final period, which
 * the function that completes the sentence adds.
 */
#include "messages/RemovalMessages.h"

#include "engine/PageRange.h"
#include "engine/RemovePages.h"
#include "system/Utf8Path.h"

#include <cstddef>
#include <optional>
#include <system_error>
#include <vector>

namespace messages {

namespace {

constexpr const char* UNSUPPORTED_FEATURE_TEXT = "uses a PDF feature that is not supported";

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// A reason ends the sentence it is put into.
std::string sentenceEnd(std::string reason) {
    // System and library reasons may bring their own ending, so "bad xref.\n" becomes "bad xref."
    // and not "bad xref.\n.". An empty reason yields a lone period.
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ' || reason.back() == '\n')) {
        reason.pop_back();
    }
    return reason + ".";
}

bool isMissingFile(std::error_code error) {
    // not_a_directory counts as missing too: it is what a path such as "a.txt/b.pdf" gives when
    // "a.txt" is a file. Comparing with std::errc matches by meaning, so the system's own codes
    // fit as well.
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

bool isNotAllowed(std::error_code error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

std::string unreadableInputReason(std::error_code error) {
    if (isMissingFile(error)) {
        return "the file does not exist";
    }
    if (isNotAllowed(error)) {
        return "you are not allowed to read it";
    }
    if (error == std::errc::is_a_directory) {
        return "it is a folder, not a file";
    }
    return "the file cannot be opened (" + error.message() + ")";
}

std::string cannotReadMessage(const std::string& inputFile, const std::string& reason) {
    // Adds the period without trimming, so a reason passed in must not end with one.
    return "Cannot read " + quoted(inputFile) + ": " + reason + ".";
}

// Why the input cannot be read, in the words of both the line beside
// "Remove" (alone, the first letter made upper case) and the error message
// of a removal in the window and on the command line (after "Cannot read
// "in.pdf": "), so that one failure reads the same wherever it is told.
// Nothing for a failure that has words of its own.
std::optional<std::string> inputReadProblem(const engine::RemovalFailure& failure) {
    using Kind = engine::RemovalFailure::Kind;
    switch (failure.kind) {
    case Kind::inputIsFolder:
        return "it is a folder, not a file";
    case Kind::notAPdf:
        // The library cannot tell a file that never was a PDF from one that
        // lost its end (a download cut short): both are said.
        return "not a PDF file, or damaged beyond repair";
    case Kind::damagedPageTree:
        return "damaged beyond repair";
    case Kind::inputUnreadable:
        return unreadableInputReason(failure.systemError);
    // An empty result tells the caller to use its own words. A kind added to the enumeration also
    // lands here without a compiler warning, so the callers must then cover it.
    default:
        return std::nullopt;
    }
}

std::string withCapital(std::string text) {
    // Only ASCII letters are changed, so text that begins with a quote, a digit or a byte of a
    // longer UTF-8 character stays as it is.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    return text;
}

// Why the output cannot be written, to end "Cannot write "out.pdf": ...".
std::string outputReason(const engine::RemovalFailure& failure) {
    using Problem = sys::OutputWriteError::Problem;
    const std::string folder = quoted(failure.folder);
    switch (failure.outputProblem) {
    case Problem::noFileGiven:
        return "no output file was given";
    case Problem::folderMissing:
        return "the folder " + folder + " does not exist";
    case Problem::notAFolder:
        return folder + " is not a folder";
    case Problem::folderNotWritable:
        return "the folder " + folder + " is not writable: " + failure.systemError.message();
    case Problem::isAFolder:
        return "it is a folder";
    case Problem::temporaryFileFailed:
        return "cannot create a temporary file in " + folder + ": " + failure.systemError.message();
    case Problem::fileInUse:
        return "another program has it open and keeps it from being replaced; close it there and try again";
    // For these two the system's reason says enough and is returned alone, after the switch.
    case Problem::fileNotWritable:
    case Problem::writeFailed:
        break;
    }
    return failure.systemError.message();
}

// "1 page", "116 pages".
std::string pagesText(int count) {
    return std::to_string(count) + (count == 1 ? " page" : " pages");
}

// "5–8", or "5" for a range of one page.
std::string rangeText(int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "\u2013" + std::to_string(last);
}

std::string removalFailedMessage(const std::string& inputFile, const std::string& reason) {
    return "Removing pages from " + quoted(inputFile) + " failed: " + sentenceEnd(reason);
}

// "5–8", or "5" for a range of one page; runs of pages apart are listed:
// "2, 5–8, 11".
std::string pageRunsText(const std::vector<int>& pages) {
    std::string text;
    // Expects ascending page numbers. For 2, 5, 6, 7, 8, 11 the inner loop stops at once on 2,
    // then runs from 5 to 8, then stays on 11, giving "2, 5–8, 11". The outer loop has no step of
    // its own, since the next start is set after each run.
    for (std::size_t first = 0; first < pages.size();) {
        std::size_t last = first;
        while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1) {
            ++last;
        }
        text += (text.empty() ? "" : ", ") + rangeText(pages[first], pages[last]);
        first = last + 1;
    }
    return text;
}

}  // namespace

std::string removalSummary(const engine::RemovalReport& report, const std::string& outputFile) {
    // Only the file name is shown, not its folder. Going through a path applies the platform's
    // rules for separators and keeps UTF-8 names intact.
    const std::string output = quoted(sys::utf8FromPath(sys::pathFromUtf8(outputFile).filename()));
    if (report.removedPages.empty()) {
        return "No page was removed: the document has " + pagesText(report.pageCountBefore) + "; " + output +
               " is a copy of it.";
    }
    const int removed = static_cast<int>(report.removedPages.size());
    return "Removed " + pagesText(removed) + " (" + pageRunsText(report.removedPages) + "); " + output + " has " +
           pagesText(report.pageCountBefore - removed) + ".";
}

std::string removalDoneMessage(const engine::RemovalReport& report, const std::string& outputFile) {
    std::string message = "Done!\n\n" + removalSummary(report, outputFile);
    // Without the test for more than zero, a report of no pages before and none removed would also
    // count as everything removed.
    if (report.pageCountBefore > 0 && report.pagesRemoved == report.pageCountBefore) {
        message += "\n\n";
        message += NO_PAGES_WRITTEN_NOTE;
    }
    if (report.inputWasRepaired) {
        message += "\n\n";
        message += REPAIRED_INPUT_MESSAGE;
    }
    return message;
}

std::string removalPreview(int pageCount, int startPage, int endPage) {
    // The clamped range counts from zero and its end is one past the last page, so 5 to 8 of 12 is
    // begin 4, end 8. That is why the text adds 1 to begin but uses end unchanged. A range partly
    // outside is shown cut: 5 to 20 of 12 reads "pages 5–12".
    const engine::PageIndexRange range = engine::clampPageRange(startPage, endPage, pageCount);
    if (!range.empty()) {
        return "Removes " + std::string(range.size() == 1 ? "page " : "pages ") + rangeText(range.begin + 1, range.end) +
               " of " + std::to_string(pageCount);
    }
    // Reached only when no page is left. A reversed range such as 8 to 5 is told apart first,
    // because the text below would blame the document's length for it.
    if (startPage > endPage) {
        return "Removes no page: " + std::to_string(startPage) + " comes after " + std::to_string(endPage);
    }
    return (startPage == endPage ? "Page " : "Pages ") + rangeText(startPage, endPage) +
           (startPage == endPage ? " is" : " are") + " not in this " + std::to_string(pageCount) + "-page document";
}

std::string markedPagesPreview(int pageCount, const engine::PageRuns& marked) {
    // The most runs named one by one, and how many are named before "…".
    constexpr std::size_t mostListed = 6;
    constexpr std::size_t namedBeforeEllipsis = 4;
    if (marked.empty()) {
        return NOTHING_MARKED_TEXT;
    }
    const std::string ofCount = std::to_string(pageCount);
    // Seven or more runs are shortened to the total, the first four and the last, so the line
    // stays short. Marking every odd page from 1 to 13 of 20 gives "Removes 7 pages of 20: 1, 3,
    // 5, 7, …, 13".
    if (marked.runCount() > mostListed) {
        std::string text = "Removes " + std::to_string(marked.pageCount()) + " pages of " + ofCount + ": ";
        for (const engine::PageRuns::Run& run : marked.firstRuns(namedBeforeEllipsis)) {
            text += rangeText(run.first, run.last) + ", ";
        }
        const engine::PageRuns::Run last = marked.lastRun();
        return text + "\u2026, " + rangeText(last.first, last.last);
    }
    const std::vector<engine::PageRuns::Run> runs = marked.runs();
    std::string list;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        // The last run is joined with "and", the ones between with a comma: 3 and 10 to 11 read "3
        // and 10–11", and a single run gets no joint.
        list += index == 0 ? "" : index + 1 == runs.size() ? " and " : ", ";
        list += rangeText(runs[index].first, runs[index].last);
    }
    // The number of pages, not of runs, decides the singular: one run of 5 to 8 still needs
    // "pages".
    return std::string(marked.pageCount() == 1 ? "Removes page " : "Removes pages ") + list + " of " + ofCount;
}

std::string outputIsTheInputMessage(const std::string& inputFile, const std::string& outputFile) {
    return "The output " + quoted(outputFile) + " is the input file" +
           (inputFile == outputFile ? std::string() : " " + quoted(inputFile) + " under another name") +
           ". Nothing was done: the input is replaced only with --replace-input.";
}

std::string removedPagesFileClashMessage(const std::string& removedTo, const std::string& otherFile,
                                        const char* otherRole) {
    return "The file for the removed pages " + quoted(removedTo) + " is the " + otherRole +
           (removedTo == otherFile ? std::string() : " " + quoted(otherFile) + " under another name") +
           ". Nothing was done.";
}

std::string shortReadFailureReason(const engine::RemovalFailure& failure) {
    // Asked first so that the short line and the full error message give the same reason.
    if (auto problem = inputReadProblem(failure)) {
        return withCapital(std::move(*problem));
    }
    using Kind = engine::RemovalFailure::Kind;
    switch (failure.kind) {
    case Kind::passwordNeeded:
        return NEEDS_PASSWORD_TEXT;
    case Kind::unsupportedFeature:
        return withCapital(UNSUPPORTED_FEATURE_TEXT);
    case Kind::outOfMemory:
        return "Not enough memory to read it";
    default:
        break;
    }
    return "Cannot be read";
}

std::string removalErrorMessage(const engine::RemovalFailure& failure, const std::string& inputFile,
                                const std::string& outputFile) {
    // Settles the four input kinds before the switch, which is why their cases below only break.
    if (const auto problem = inputReadProblem(failure)) {
        return cannotReadMessage(inputFile, *problem);
    }
    using Kind = engine::RemovalFailure::Kind;
    switch (failure.kind) {
    case Kind::outputUnwritable:
        return "Cannot write " + quoted(outputFile) + ": " + sentenceEnd(outputReason(failure));
    case Kind::passwordNeeded:
        return quoted(inputFile) + " needs a password, and the password was missing or wrong.";
    case Kind::unsupportedFeature:
        return quoted(inputFile) + " " + UNSUPPORTED_FEATURE_TEXT + ": " + sentenceEnd(failure.detail);
    case Kind::outOfMemory:
        return "There is not enough memory to read " + quoted(inputFile) + " and remove pages from it.";
    case Kind::inputIsFolder:
    case Kind::notAPdf:
    case Kind::damagedPageTree:
    case Kind::inputUnreadable:
        break;  // inputReadProblem's words
    case Kind::otherLibraryError:
    // These kinds have no wording of their own, so the detail carried by the failure serves as the
    // reason.
    case Kind::otherError:
        return removalFailedMessage(inputFile, failure.detail);
    case Kind::unknown:
        break;
    }
    return "Removing pages from " + quoted(inputFile) + " failed for an unknown reason.";
}

std::string removalErrorMessage(const std::exception_ptr& failure, const std::string& inputFile,
                                const std::string& outputFile) {
    // Turns the caught exception into a described failure and leaves the wording to the overload
    // above, so both ways in give the same text.
    return removalErrorMessage(engine::describeFailure(failure, inputFile), inputFile, outputFile);
}

}  // namespace messages
