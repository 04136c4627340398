#pragma once

#include "system/OutputFile.h"

#include <exception>
#include <string>
#include <system_error>

namespace engine {

// Why reading a PDF or removing pages from it failed, taken from the
// exception the engine (or the PDF library under it) threw: what the front
// ends need to tell the user, as data.
struct RemovalFailure {
    enum class Kind {
        passwordNeeded,      // the input needs a password, and it was missing or wrong
        unsupportedFeature,  // the input uses a PDF feature the library lacks; detail: the library's words
        notAPdf,             // not a PDF file, or damaged beyond repair
        damagedPageTree,     // a PDF file whose page tree is unusable
        otherLibraryError,   // any other error of the PDF library; detail: its words
        inputIsFolder,       // the input's path names a folder
        inputUnreadable,     // the input cannot be opened or read; systemError says why
        outputUnwritable,    // the output cannot be written: outputProblem, folder, systemError
        outOfMemory,
        otherError,          // any other exception; detail: its what()
        unknown,             // not even a std::exception
    };
    Kind kind = Kind::unknown;
    // inputUnreadable, outputUnwritable: the system's reason, where there is one.
    std::error_code systemError;
    std::string detail;
    // outputUnwritable: as OutputWriteError tells it.
    sys::OutputWriteError::Problem outputProblem = sys::OutputWriteError::Problem::writeFailed;
    std::string folder;
};

// What `failure`, thrown while reading or removing pages from inputFile
// (UTF-8), means.
RemovalFailure describeFailure(const std::exception_ptr& failure, const std::string& inputFile);

}  // namespace engine
