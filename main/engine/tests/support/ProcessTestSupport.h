#pragma once

// Processes in the engine's tests: a program run to its end (to compare with
// the PDF library's own program), and, on POSIX systems, a call made in a
// child process under limits the test process must not take on itself.
// Both start through the tests' one way to start a process
// (tests/support/TestProcess.h).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tests/support/PdfTestSupport.h"

namespace pdftest {

// Runs a program (looked up in PATH) with the arguments, its output and
// errors dropped, and returns its exit status; none when it is not installed.
std::optional<int> runTool(const std::vector<std::string>& arguments);

#ifndef _WIN32
// Runs `action` in a forked child after `prepare` (which may lower limits or
// drop privileges for the child alone) and reports how it ended.
Outcome runInChild(const std::function<void()>& prepare, const std::function<void()>& action);
#endif

}  // namespace pdftest
