#include "CommandLine.h"

#include <optional>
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

// "N" or "N-M", N and M decimal page numbers.
bool parsePageRange(const std::string& text, int& first, int& last) {
    const auto number = [](const std::string& digits, int& value) {
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        value = std::stoi(digits);
        return true;
    };
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        return number(text, first) && number(text, last);
    }
    return number(text.substr(0, dash), first) && number(text.substr(dash + 1), last);
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    std::vector<std::string> files;
    bool optionsEnded = false;
    bool removing = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // A lone "-" is a file name, as for most tools.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            // An empty path is what the window shows for "no file chosen".
            if (argument.empty()) {
                return usageError("the input file name is empty");
            }
            files.push_back(argument);
            continue;
        }
        // --remove and --password-file take a value, as the next argument or
        // after '='.
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const auto value = [&]() -> std::optional<std::string> {
            if (equals != std::string::npos) {
                return argument.substr(equals + 1);
            }
            if (index + 1 < arguments.size()) {
                return arguments[++index];
            }
            return std::nullopt;
        };
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            return windowless(CommandLine::Action::ShowHelp);
        } else if (argument == "--version") {
            return windowless(CommandLine::Action::ShowVersion);
        } else if (argument == "--verbose") {
            commandLine.verbose = true;
        } else if (name == "--remove") {
            const auto range = value();
            if (!range || !parsePageRange(*range, commandLine.firstPage, commandLine.lastPage)) {
                return usageError("--remove takes the pages to remove as N or N-M, e.g. --remove 5-8" +
                                  (range ? ", not \"" + *range + "\"" : std::string()));
            }
            removing = true;
        } else if (name == "--password-file") {
            commandLine.passwordFile = value();
            if (!commandLine.passwordFile || commandLine.passwordFile->empty()) {
                return usageError("--password-file takes a file name, or - for standard input");
            }
        } else if (name.rfind("--password", 0) == 0) {
            // Whatever follows may be a password: it is not repeated.
            return usageError("unknown option: " + name + " (a password is read from a file: --password-file FILE)");
        } else {
            return usageError("unknown option: " + argument);
        }
    }
    if (removing) {
        if (files.size() != 2) {
            return usageError("--remove needs an input and an output file" +
                              (files.size() > 2 ? ", and no more: " + files[2] : std::string()));
        }
        commandLine.action = CommandLine::Action::RemovePages;
        commandLine.inputFile = files[0];
        commandLine.outputFile = files[1];
        return commandLine;
    }
    if (commandLine.verbose || commandLine.passwordFile) {
        return usageError(std::string(commandLine.verbose ? "--verbose" : "--password-file") +
                          " goes only with --remove");
    }
    if (files.size() > 1) {
        return usageError("more than one input file: " + files[0] + ", " + files[1]);
    }
    if (!files.empty()) {
        commandLine.inputFile = files[0];
    }
    return commandLine;
}

std::string usageText() {
    return "Usage: page-removal [INPUT.pdf]\n"
           "       page-removal --remove FIRST[-LAST] [--verbose] [--password-file FILE]\n"
           "                    INPUT.pdf OUTPUT.pdf\n"
           "       page-removal --help | --version\n"
           "\n"
           "Opens the page removal window, which removes a range of pages from a PDF\n"
           "file. INPUT.pdf, when given, is taken as the input file.\n"
           "\n"
           "With --remove, removes the pages FIRST to LAST (or the one page FIRST) of\n"
           "INPUT.pdf and writes the rest to OUTPUT.pdf, without a window. Pages are\n"
           "counted from 1; a range past the end of the document is cut to the pages\n"
           "that exist.\n"
           "\n"
           "  -h, --help                show this help and exit\n"
           "      --version             show the version and exit\n"
           "      --remove FIRST[-LAST] the pages to remove\n"
           "      --verbose             with --remove: say what was removed\n"
           "      --password-file FILE  with --remove: the first line of FILE is the\n"
           "                            input's password (- reads standard input)\n"
           "  --                        end of the options: what follows are files,\n"
           "                            even when their names start with '-'\n"
           "\n"
           "Exit status: 0 done, 1 the window could not be opened or the pages could\n"
           "not be removed, 2 a mistake on the command line.\n";
}
