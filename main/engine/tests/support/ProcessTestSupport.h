#pragma once

// Processes in the engine's tests: a program run to its end (to compare with
// the PDF library's own program), and, on POSIX systems, a call made in a
// child process under limits the test process must not take on itself.
// Both start through the tests' one way to start a process
// (tests/support/TestProcess.h).

#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/TestProcess.h"

#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pdftest {

// Runs a program (looked up in PATH) with the arguments, its output and
// errors dropped, and returns its exit status; none when it is not installed.
inline std::optional<int> runTool(const std::vector<std::string>& arguments) {
    const auto finished = test_process::run({.arguments = arguments,
                                             .output = test_process::Stream::nothing(),
                                             .errors = test_process::Stream::nothing()});
    if (!finished) {
        return std::nullopt;
    }
    return finished->exitStatus;
}

#ifndef _WIN32
// Runs `action` in a forked child after `prepare` (which may lower limits or
// drop privileges for the child alone) and reports how it ended.
inline Outcome runInChild(const std::function<void()>& prepare, const std::function<void()>& action) {
    const test_process::ChildCall child = test_process::callInChild([&] {
        const Outcome outcome = runCaught([&] {
            prepare();
            action();
        });
        return outcome.exceptionType + "\n" + std::to_string(outcome.qpdfErrorCode) + "\n" + outcome.message;
    });
    if (child.exitStatus != 0) {
        return {"child died", "exit status " + std::to_string(child.exitStatus)};
    }
    Outcome outcome;
    std::istringstream lines(child.report);
    std::string code;
    std::getline(lines, outcome.exceptionType);
    std::getline(lines, code);
    outcome.qpdfErrorCode = code.empty() ? -1 : std::stoi(code);
    outcome.message.assign(std::istreambuf_iterator<char>(lines), std::istreambuf_iterator<char>());
    return outcome;
}
#endif

}  // namespace pdftest
