#pragma once

#include <optional>
#include <string>
#include <vector>

// What the tool was asked to do on its command line:
//   page-removal [--] [INPUT.pdf]
//   page-removal --help | --version
// A desktop's "Open with" and a file manager's double click pass the file
// this way.
struct CommandLine {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, UsageError };
    Action action = Action::OpenWindow;
    std::optional<std::string> inputFile;  // the file given on the command line
    std::string error;                     // UsageError: what was wrong, one line
};

// Reads the arguments (without the program name, argv[0]) in order; the
// first --help, --version or mistake decides. "--" ends the options, so that
// a file whose name starts with '-' can be given. The file is not looked at:
// one that does not exist is taken all the same.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints, and a usage error prints after its reason.
std::string usageText();
