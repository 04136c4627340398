#pragma once

#include "system/ChildProcess.h"

#include <string>

namespace messages {

// After a mistake on the command line, in place of the whole help: where
// to read it.
inline constexpr const char* USAGE_HINT = "Try 'page-removal --help' for more information.";

// What the programs print when the window cannot be had: `page-removal`
// when it cannot start the window's program, and the window's program when
// it cannot open its window; both on standard error, in the same words.
inline std::string cannotOpenWindowMessage(const std::string& reason) {
    return "Cannot open the page removal window: " + reason;
}

// Why a program the tool starts (the window's program, a dialog) could not
// be had, with the system's reason: "Cannot start zenity: Permission denied".
inline std::string programFailureMessage(const std::string& program, const sys::ProcessFailure& failure) {
    const std::string what = failure.kind == sys::ProcessFailure::Kind::cannotRead
                                 ? std::string("Cannot read a program's output")
                                 : "Cannot start " + program;
    return what + ": " + failure.reason.message();
}

}  // namespace messages
