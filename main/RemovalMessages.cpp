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

std::string removalFailedMessage(const std::string& inputFile, const std::string& reason) {
    return "Removing pages from " + quoted(inputFile) + " failed: " + sentenceEnd(reason);
}

std::string libraryErrorMessage(const QPDFExc& error, const std::string& inputFile) {
    switch (error.getErrorCode()) {
    case qpdf_e_password:
        return quoted(inputFile) + " is protected by a password; password-protected files cannot be opened here.";
    case qpdf_e_unsupported:
        return quoted(inputFile) + " uses a PDF feature that is not supported: " +
               sentenceEnd(error.getMessageDetail());
    case qpdf_e_damaged_pdf:
    case qpdf_e_pages:
    case qpdf_e_object:
        return quoted(inputFile) + " is not a PDF file or is damaged beyond repair.";
    default:
        return removalFailedMessage(inputFile, error.what());
    }
}

}  // namespace

std::string removalDoneMessage(const RemovalReport& report) {
    if (!report.inputWasRepaired) {
        return "Done!";
    }
    return "Done!\n\nThe input file was damaged and has been repaired as far as possible, so please check the "
           "output file.";
}

std::string removalErrorMessage(const std::exception_ptr& failure, const std::string& inputFile,
                                const std::string& outputFile) {
    try {
        std::rethrow_exception(failure);
    } catch (const OutputWriteError& error) {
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
        return removalFailedMessage(inputFile, error.what());
    } catch (...) {
        return "Removing pages from " + quoted(inputFile) + " failed for an unknown reason.";
    }
}
