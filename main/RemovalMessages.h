#pragma once

#include <exception>
#include <string>

struct RemovalReport;

// The texts the tool shows the user about a page removal. Paths are UTF-8
// and are shown as they are, in double quotes.

inline constexpr const char* NO_INPUT_FILE_MESSAGE = "Please choose an input file first.";
inline constexpr const char* NO_OUTPUT_FILE_MESSAGE = "Please choose an output file first.";

// "Done!", followed by a warning when the PDF library had to repair the input
// (a repaired document may have lost content, e.g. have blank pages).
std::string removalDoneMessage(const RemovalReport& report);

// Why removing pages from inputFile into outputFile failed, in the user's
// words, for the exception that removePages threw.
std::string removalErrorMessage(const std::exception_ptr& failure, const std::string& inputFile,
                                const std::string& outputFile);
