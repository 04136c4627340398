#pragma once

#include <optional>
#include <string>
#include <vector>

// What the tool was asked to do on its command line:
//   page-removal [--] [INPUT.pdf]
//   page-removal --remove FIRST[-LAST] [--verbose] [--password-file FILE]
//                [--] INPUT.pdf OUTPUT.pdf
//   page-removal --help | --version
// A desktop's "Open with" and a file manager's double click pass the file
// this way; scripts remove pages without a window.
struct CommandLine {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, UsageError, RemovePages };
    Action action = Action::OpenWindow;
    std::optional<std::string> inputFile;  // the file given on the command line
    std::string error;                     // UsageError: what was wrong, one line

    // RemovePages: the pages to remove (both ends included, counted from 1),
    // where to write the rest, and how.
    int firstPage = 0;
    int lastPage = 0;
    std::optional<std::string> outputFile;
    bool verbose = false;
    // The file whose first line is the input's password; "-" for standard
    // input. A password itself is never taken as an argument.
    std::optional<std::string> passwordFile;
};

// Reads the arguments (without the program name, argv[0]) in order; the
// first --help, --version or mistake decides. "--" ends the options, so that
// a file whose name starts with '-' can be given. The file is not looked at:
// one that does not exist is taken all the same.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints, and a usage error prints after its reason.
std::string usageText();
