/*
 * Words what the user reads about a removal: a preview of the range, a summary when it is done,
 * and the reason when it failed. The preview and the summary both pass the typed page numbers
 * through clampPageRange and word the range that comes back, so they agree on what is removed. The
 * failure texts take a captured exception and rethrow it to choose the words by its type, in a
 * short form for a reading and a full sentence for a removal.
 */
#include "RemovalMessages.h"

#include "RemovePages.h"
#include "Utf8Path.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <qpdf/Constants.h>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFSystemError.hh>

namespace {

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// A reason ends the sentence it is put into.
std::string sentenceEnd(std::string reason) {
    // Strips the whole tail, so that a reason with its own full stop or line break does not end in
    // two: "disk full.\n" becomes "disk full.".
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ' || reason.back() == '\n')) {
        reason.pop_back();
    }
    return reason + ".";
}

std::string unreadableInputReason(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "the file does not exist";
    case EACCES:
    case EPERM:
        return "you are not allowed to read it";
    case EISDIR:
        return "it is a folder, not a file";
    default:
        return std::string("the file cannot be opened (") + std::strerror(error) + ")";
    }
}

std::string cannotReadMessage(const std::string& inputFile, int error) {
    return "Cannot read " + quoted(inputFile) + ": " + unreadableInputReason(error) + ".";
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

std::string libraryErrorMessage(const QPDFExc& error, const std::string& inputFile) {
    switch (error.getErrorCode()) {
    case qpdf_e_password:
        return quoted(inputFile) + " is protected by a password, and the password was missing or wrong.";
    case qpdf_e_unsupported:
        return quoted(inputFile) + " uses a PDF feature that is not supported: " +
               sentenceEnd(error.getMessageDetail());
    // These three codes share one text, while shortReadFailureReason tells qpdf_e_pages apart from
    // the other two.
    case qpdf_e_damaged_pdf:
    case qpdf_e_pages:
    case qpdf_e_object:
        return quoted(inputFile) + " is not a PDF file or is damaged beyond repair.";
    default:
        return removalFailedMessage(inputFile, error.what());
    }
}

}  // namespace

std::string removalSummary(const RemovalReport& report, int startPage, int endPage, const std::string& outputFile) {
    const std::string output = quoted(utf8FromPath(pathFromUtf8(outputFile).filename()));
    // The count from before the removal is needed here, as the typed numbers refer to the pages of
    // the input.
    const PageIndexRange range = clampPageRange(startPage, endPage, report.pageCountBefore);
    if (range.empty()) {
        return "No page was removed: the document has " + pagesText(report.pageCountBefore) + "; " + output +
               " is a copy of it.";
    }
    // begin counts from 0 and end is one past the last removed page, so only begin needs the + 1
    // to become a page number. With 10 pages and a range of begin 4 and end 8, this reads "Removed
    // 4 pages (5–8)" and leaves 6 pages.
    return "Removed " + pagesText(range.size()) + " (" + rangeText(range.begin + 1, range.end) + "); " + output +
           " has " + pagesText(report.pageCountBefore - range.size()) + ".";
}

std::string removalDoneMessage(const RemovalReport& report, int startPage, int endPage, const std::string& outputFile) {
    std::string message = "Done!\n\n" + removalSummary(report, startPage, endPage, outputFile);
    if (report.inputWasRepaired) {
        message += "\n\n";
        message += REPAIRED_INPUT_MESSAGE;
    }
    return message;
}

std::string removalPreview(int pageCount, int startPage, int endPage) {
    const PageIndexRange range = clampPageRange(startPage, endPage, pageCount);
    if (!range.empty()) {
        return "Removes " + std::string(range.size() == 1 ? "page " : "pages ") + rangeText(range.begin + 1, range.end) +
               " of " + std::to_string(pageCount);
    }
    // An empty range has two explanations, and the reversed one is tested first: 8 and 5 give
    // "Removes no page: 8 comes after 5", whatever the page count.
    if (startPage > endPage) {
        return "Removes no page: " + std::to_string(startPage) + " comes after " + std::to_string(endPage);
    }
    // The numbers are in order here, so the range is empty because it misses the document. The
    // text shows them as typed, since there is no clamped range to show: 12 and 15 in 10 pages
    // give "Pages 12–15 are not in this 10-page document".
    return (startPage == endPage ? "Page " : "Pages ") + rangeText(startPage, endPage) +
           (startPage == endPage ? " is" : " are") + " not in this " + std::to_string(pageCount) + "-page document";
}

// failure must hold an exception, as rethrowing a null pointer is undefined. The folder test comes
// before the exception is looked at, so a folder gets the same answer whichever error the reading
// ended with.
std::string shortReadFailureReason(const std::exception_ptr& failure, const std::string& inputFile) {
    // Passing an error_code selects the overload that reports a failed lookup as "not a directory"
    // instead of throwing, so a missing file goes on to the handlers below.
    std::error_code ignored;
    if (std::filesystem::is_directory(pathFromUtf8(inputFile), ignored)) {
        return "A folder, not a file";
    }
    try {
        std::rethrow_exception(failure);
    } catch (const QPDFExc& error) {
        switch (error.getErrorCode()) {
        case qpdf_e_password:
            return "Needs a password";
        case qpdf_e_unsupported:
            return "Uses an unsupported PDF feature";
        case qpdf_e_pages:
            return "Damaged PDF file";
        default:
            return "Not a PDF file";
        }
    } catch (const QPDFSystemError& error) {
        switch (error.getErrno()) {
        case ENOENT:
        case ENOTDIR:
            return "File not found";
        case EACCES:
        case EPERM:
            return "Not allowed to read the file";
        default:
            return "Cannot open the file";
        }
    } catch (const std::bad_alloc&) {
        return "Too large to read";
    } catch (...) {
        return "Cannot be read";
    }
}

// Sorts the failure in two passes, with the folder test between them. failure must not be null,
// and the same pointer can be rethrown in both passes because rethrowing does not use it up.
std::string removalErrorMessage(const std::exception_ptr& failure, const std::string& inputFile,
                                const std::string& outputFile) {
    try {
        std::rethrow_exception(failure);
    } catch (const OutputWriteError& error) {
        // This has to be settled before the input is examined, or a failed write could be blamed
        // on the input file.
        return "Cannot write " + quoted(outputFile) + ": " + sentenceEnd(error.reason());
    } catch (...) {
        // Everything else concerns the input.
    }
    // The library reads a folder as if it were a file and fails with a bare
    // read error.
    std::error_code ignored;
    if (std::filesystem::is_directory(pathFromUtf8(inputFile), ignored)) {
        return cannotReadMessage(inputFile, EISDIR);
    }
    try {
        std::rethrow_exception(failure);
    } catch (const QPDFExc& error) {
        return libraryErrorMessage(error, inputFile);
    } catch (const QPDFSystemError& error) {
        return cannotReadMessage(inputFile, error.getErrno());
    } catch (const std::bad_alloc&) {
        return "There is not enough memory to remove pages from " + quoted(inputFile) + ".";
    } catch (const std::exception& error) {
        // Handlers are tried in order, so this general one must stay below the specific types,
        // which derive from std::exception too and would otherwise lose their own texts.
        return removalFailedMessage(inputFile, error.what());
    } catch (...) {
        return "Removing pages from " + quoted(inputFile) + " failed for an unknown reason.";
    }
}
