/*
 * Runs a program or a function in another process and brings the result back as a value. An
 * exception cannot cross from the child, so runInChild catches it there and sends the outcome as
 * text, which the parent splits up again.
 */
#include "engine/tests/support/ProcessTestSupport.h"

#include <iterator>
#include <sstream>

#include "tests/support/TestProcess.h"

namespace pdftest {

std::optional<int> runTool(const std::vector<std::string>& arguments) {
    const auto finished = test_process::run({.arguments = arguments,
                                             .output = test_process::Stream::nothing(),
                                             .errors = test_process::Stream::nothing()});
    if (!finished) {
        return std::nullopt;
    }
    return finished->exitStatus;
}

#ifndef _WIN32
Outcome runInChild(const std::function<void()>& prepare, const std::function<void()>& action) {
    const test_process::ChildCall child = test_process::callInChild([&] {
        const Outcome outcome = runCaught([&] {
            prepare();
            action();
        });
        // The message goes last because it may hold line breaks of its own: the parent reads two
        // lines, then takes the rest whole. A call that did not throw sends an empty line, -1 and
        // an empty message.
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
