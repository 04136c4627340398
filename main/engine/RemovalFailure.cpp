/*
 * Turns a caught exception into a RemovalFailure that tells what went wrong. Output errors are
 * singled out first, then an input that is a folder, and only then does the exception's type
 * decide, with the library's own errors sorted further by their code.
 */
#include "engine/RemovalFailure.h"

#include "system/OutputFile.h"
#include "system/Utf8Path.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFSystemError.hh>

#include <filesystem>
#include <new>
#include <utility>

namespace engine {

namespace {

using Kind = RemovalFailure::Kind;

RemovalFailure failureOf(Kind kind, std::error_code systemError = {}, std::string detail = {}) {
    RemovalFailure failure;
    failure.kind = kind;
    failure.systemError = systemError;
    failure.detail = std::move(detail);
    return failure;
}

RemovalFailure libraryFailure(const QPDFExc& error) {
    switch (error.getErrorCode()) {
    case qpdf_e_password:
        return failureOf(Kind::passwordNeeded);
    case qpdf_e_unsupported:
        // The detail is the message alone, whereas what() also carries the file name and position.
        return failureOf(Kind::unsupportedFeature, {}, error.getMessageDetail());
    case qpdf_e_damaged_pdf:
    case qpdf_e_object:
        return failureOf(Kind::notAPdf);
    case qpdf_e_pages:
        return failureOf(Kind::damagedPageTree);
    default:
        return failureOf(Kind::otherLibraryError, {}, error.what());
    }
}

}  // namespace

// failure must hold an exception, since rethrowing a null pointer is undefined.
RemovalFailure describeFailure(const std::exception_ptr& failure, const std::string& inputFile) {
    try {
        // Tested before the folder check, which would otherwise blame the input for a failed
        // write.
        std::rethrow_exception(failure);
    } catch (const sys::OutputWriteError& error) {
        RemovalFailure failure = failureOf(Kind::outputUnwritable, error.error());
        failure.outputProblem = error.problem();
        failure.folder = error.folder();
        return failure;
    } catch (...) {
        // Everything else concerns the input.
    }
    // The library reads a folder as if it were a file and fails with a bare
    // read error.
    std::error_code ignored;
    // The error_code overload does not throw on a failed lookup; it returns false, and the
    // exception's type then decides.
    if (std::filesystem::is_directory(sys::pathFromUtf8(inputFile), ignored)) {
        return failureOf(Kind::inputIsFolder);
    }
    // Thrown again to sort by type; the std::exception handler must stay after the specific ones,
    // which derive from it and would never be reached.
    try {
        std::rethrow_exception(failure);
    } catch (const QPDFExc& error) {
        return libraryFailure(error);
    } catch (const QPDFSystemError& error) {
        // errno values belong to the generic category.
        return failureOf(Kind::inputUnreadable, std::error_code(error.getErrno(), std::generic_category()));
    } catch (const std::bad_alloc&) {
        return failureOf(Kind::outOfMemory);
    } catch (const std::exception& error) {
        return failureOf(Kind::otherError, {}, error.what());
    } catch (...) {
        return failureOf(Kind::unknown);
    }
}

}  // namespace engine
