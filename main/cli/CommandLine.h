#pragma once

#include "cli/BlankPages.h"
#include "engine/PageSelection.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// What the tool was asked to do on its command line:
//   page-removal [--] [INPUT.pdf]
//   page-removal --remove PAGES|--keep PAGES [--verbose] [--password-file FILE]
//                [--replace-input] [--] INPUT.pdf OUTPUT.pdf
//   page-removal --remove PAGES|--keep PAGES [--verbose] [--password-file FILE]
//                [--replace-input] --output-dir DIR [--] INPUT.pdf...
//   page-removal --list-blank [--blank-threshold PERCENT] [--verbose]
//                [--password-file FILE] [--] INPUT.pdf
//   page-removal --help | --version
// (--remove and --keep also take --blank-threshold, for the item "blank" of
// their list, and, with one input, --removed-to FILE.)
// A desktop's "Open with" and a file manager's double click pass the file
// this way; scripts remove pages without a window.
struct CommandLine {
    enum class Action { openWindow, showHelp, showVersion, usageError, removePages, listBlankPages };
    Action action = Action::openWindow;
    std::optional<std::string> inputFile;  // openWindow: the file given on the command line
    std::string error;                     // usageError: what was wrong, one line

    // removePages: which pages go (--remove: the pages of the list; --keep:
    // every other one), from which files, where the rest is written, and
    // how.
    std::optional<engine::PageSelection> pages;
    std::vector<std::string> inputFiles;
    std::optional<std::string> outputFile;    // one input: its output file
    std::optional<std::string> outputFolder;  // --output-dir: the folder of every input's output
    bool verbose = false;
    // An output that is its own input replaces it; without it, such an
    // output is refused.
    bool replaceInput = false;
    // The file whose first line is the input's password; "-" for standard
    // input. A password itself is never taken as an argument.
    std::optional<std::string> passwordFile;
    // The share of a page, in percent, that must be ink for it not to be
    // blank (cli/BlankPages.h).
    double blankThresholdPercent = defaultBlankThresholdPercent;
    // removePages with one input: the file the removed pages are written to.
    std::optional<std::string> removedTo;
};

// Reads the arguments (without the program name, argv[0]) in order; the
// first --help, --version or mistake decides. A page list is read where it
// stands, so a malformed one is a mistake found before any file is touched.
// "--" ends the options, so that a file whose name starts with '-' can be
// given. Files are not looked at: one that does not exist is taken all the
// same.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints, and a usage error prints after its reason.
std::string usageText();

}  // namespace cli
