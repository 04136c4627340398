#pragma once

// Test processes on Windows: programs run to their end. (Windows has no fork:
// tests that run a call in a child process under limits are POSIX's alone.)
// PdfTestSupport.h includes this file; CMake picks the platform's folder and
// compiles ProcessTestSupport.cpp into the tests, so that windows.h (and its
// macros) stays out of every test that includes this.

#include <optional>
#include <string>
#include <vector>

namespace pdftest {

// Runs a program (looked up in PATH, ".exe" added) with the arguments (UTF-8),
// its output and errors dropped, and returns its exit status; none when it
// is not installed.
std::optional<int> runTool(const std::vector<std::string>& arguments);

}  // namespace pdftest
