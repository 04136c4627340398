/*
 * Turns the argument list into one answer: open the window, perhaps with an input file, or show
 * the help, the version or a usage error. parseCommandLine walks the arguments once and returns at
 * the first one that settles the matter; otherwise the answer it has been filling is returned at
 * the end. Nothing is printed here: the caller acts on the returned action.
 */
#include "CommandLine.h"

#include <utility>

namespace {

// An answer that opens no window, and so takes no file.
CommandLine windowless(CommandLine::Action action, std::string error = {}) {
    CommandLine answer;
    answer.action = action;
    answer.error = std::move(error);
    return answer;
}

CommandLine usageError(std::string error) {
    return windowless(CommandLine::Action::UsageError, std::move(error));
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // A lone "-" is a file name, as for most tools.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (isOption) {
            if (argument == "--") {
                // Only the first "--" is swallowed: after it each argument counts as a file, so
                // "-- --" names a file called "--".
                optionsEnded = true;
            } else if (argument == "--help" || argument == "-h") {
                // A fresh answer is returned, so a file taken earlier is dropped: "a.pdf --help"
                // gives ShowHelp and no inputFile.
                return windowless(CommandLine::Action::ShowHelp);
            } else if (argument == "--version") {
                return windowless(CommandLine::Action::ShowVersion);
            } else {
                return usageError("unknown option: " + argument);
            }
            continue;
        }
        // An empty path is what the window shows for "no file chosen".
        if (argument.empty()) {
            return usageError("the input file name is empty");
        }
        if (commandLine.inputFile) {
            return usageError("more than one input file: " + *commandLine.inputFile + ", " + argument);
        }
        commandLine.inputFile = argument;
    }
    // action still has its default, OpenWindow, and inputFile stays unset when no file was named.
    return commandLine;
}

std::string usageText() {
    return "Usage: page-removal [INPUT.pdf]\n"
           "       page-removal --help | --version\n"
           "\n"
           "Opens the page removal window, which removes a range of pages from a PDF\n"
           "file. INPUT.pdf, when given, is taken as the input file.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "  --             end of the options: what follows is the file, even when\n"
           "                 its name starts with '-'\n";
}
