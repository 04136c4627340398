/*
 * Turns the argument list into one CommandLine value: an action with the settings it needs, or a
 * usage error with its sentence. One pass over the arguments gathers options into the answer and
 * everything else into a list of files, returning early on help, version or the first mistake.
 * What depends on the whole line, such as how many files are needed and which options go together,
 * is decided after that pass, because options and files may come in any order. Three cases follow
 * one another there: listing blank pages, removing pages, and opening the window when neither was
 * asked for.
 */
#include "cli/CommandLine.h"

#include "cli/PageListArgument.h"
#include "messages/PageListMessages.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace cli {

namespace {

// An answer that opens no window, and so takes no file.
CommandLine windowless(CommandLine::Action action, std::string error = {}) {
    CommandLine answer;
    answer.action = action;
    answer.error = std::move(error);
    return answer;
}

// Builds a fresh answer, so settings gathered before the mistake do not reach the caller; only the
// action and the sentence do.
CommandLine usageError(std::string error) {
    return windowless(CommandLine::Action::usageError, std::move(error));
}

// "--remove takes ..." for a selection option without its list.
std::string listMissing(const std::string& option) {
    return option + " takes a list of pages, e.g. " + option + " 5-8 or " + option + " 6,11,17";
}

// A threshold as typed: a decimal number from 0 to 100, a '%' after it
// allowed ("0.05", "0.05%", ".5").
std::optional<double> thresholdPercent(std::string text) {
    // One '%' is dropped at most: "5%%" becomes "5%", which the character check below refuses, and
    // "%" alone becomes empty.
    if (!text.empty() && text.back() == '%') {
        text.pop_back();
    }
    // Digits and a single point are all that pass, which keeps out signs, exponents, spaces and
    // words: "-1", "1e2" and "1.2.3" give nothing, while "5." and ".5" go on to be converted.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
        text.find('.') != text.rfind('.') || text == ".") {
        return std::nullopt;
    }
    const double value = std::stod(text);
    // 100 itself is accepted and 100.5 is not. There is no test for negative numbers because a
    // minus sign was already refused above.
    if (!std::isfinite(value) || value > 100) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    // The action starts as openWindow and is changed in this object only after the loop, so an
    // empty argument list opens the window without a file.
    CommandLine commandLine;
    std::vector<std::string> files;
    // Set by the first "--". After it every argument counts as a file, a second "--" included.
    bool optionsEnded = false;
    // "--remove" or "--keep", once one was given.
    std::optional<std::string> selectionOption;
    bool listBlank = false;
    bool thresholdGiven = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // A lone "-" is a file name, as for most tools.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        // The empty argument has to be caught inside this branch: it is too short to be an option,
        // so it would otherwise be stored as a file name.
        if (!isOption) {
            // An empty path is what the window shows for "no file chosen".
            if (argument.empty()) {
                return usageError("the input file name is empty");
            }
            files.push_back(argument);
            continue;
        }
        // --remove, --keep, --output-dir and --password-file take a value, as
        // the next argument or after '='.
        const auto equals = argument.find('=');
        // Without '=' the position is npos and the name is the whole argument. With it,
        // "--remove=5-8" splits into "--remove" and "5-8"; only the first '=' splits, so a value
        // may contain others.
        const std::string name = argument.substr(0, equals);
        // Taking the next argument also moves the loop's index past it, so it is not read again as
        // a file or an option. Call this at most once per option, and only for options that take a
        // value. The next argument is taken whatever it starts with: in "--remove --keep" the list
        // is "--keep".
        const auto value = [&]() -> std::optional<std::string> {
            if (equals != std::string::npos) {
                return argument.substr(equals + 1);
            }
            if (index + 1 < arguments.size()) {
                return arguments[++index];
            }
            return std::nullopt;
        };
        // Options without a value are compared with the whole argument and not with name, so
        // "--verbose=1" matches none of them and ends as an unknown option.
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // Returning from inside the loop leaves later arguments unread: "--help --bogus" shows
            // the help, while "--bogus --help" is a mistake.
            return windowless(CommandLine::Action::showHelp);
        } else if (argument == "--version") {
            return windowless(CommandLine::Action::showVersion);
        } else if (argument == "--verbose") {
            commandLine.verbose = true;
        } else if (argument == "--replace-input") {
            commandLine.replaceInput = true;
        } else if (name == "--remove" || name == "--keep") {
            // Tested before the value is taken, so a second selection is reported as such even
            // when its own list is missing or malformed.
            if (selectionOption) {
                return usageError(*selectionOption == name
                                      ? name + " is given twice"
                                      : "--remove and --keep do not go together: give the pages to remove or the "
                                        "pages to keep");
            }
            const auto list = value();
            if (!list) {
                return usageError(listMissing(name));
            }
            try {
                // Both options share one parser; the flag tells it that the list names the pages
                // to keep. The error it throws is worded together with the list as typed, and the
                // option's name is put in front to say where the mistake is.
                commandLine.pages = pageSelectionFromArgument(*list, name == "--keep");
            } catch (const engine::PageListError& error) {
                return usageError(name + ": " + messages::pageListMistakeText(error, *list));
            }
            // Kept as the name and not as a flag, because later messages repeat the option the
            // user typed.
            selectionOption = name;
        } else if (argument == "--list-blank") {
            listBlank = true;
        } else if (name == "--blank-threshold") {
            const auto text = value();
            // A missing value and a malformed one both end as nothing here, so one sentence
            // answers the two.
            const auto percent = text ? thresholdPercent(*text) : std::nullopt;
            if (!percent) {
                return usageError("--blank-threshold takes the share of a page, in percent, that must be ink for "
                                  "the page not to be blank: a number from 0 to 100, e.g. --blank-threshold 0.05");
            }
            commandLine.blankThresholdPercent = *percent;
            // The threshold has a default, so its value cannot tell whether the option was typed.
            // This flag can, and the check for a plain window start at the end needs it.
            thresholdGiven = true;
        } else if (name == "--removed-to") {
            commandLine.removedTo = value();
            // Both tests are needed: the optional is unset when the option is the last argument,
            // and holds an empty string after "--removed-to=".
            if (!commandLine.removedTo || commandLine.removedTo->empty()) {
                return usageError("--removed-to takes the file to write the removed pages to");
            }
        } else if (name == "--output-dir") {
            // A folder already stored means an earlier --output-dir, since an empty one was
            // refused on the spot.
            if (commandLine.outputFolder) {
                return usageError("--output-dir is given twice");
            }
            commandLine.outputFolder = value();
            if (!commandLine.outputFolder || commandLine.outputFolder->empty()) {
                return usageError("--output-dir takes the folder to write the results into");
            }
        } else if (name == "--password-file") {
            // For "--password-file -" the "-" arrives here as the value, because value() does not
            // check whether the next argument looks like an option.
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
    // Handled before the selection, and every path through this block returns, so the code below
    // can take it that no listing was asked for.
    if (listBlank) {
        if (selectionOption) {
            return usageError("--list-blank lists the blank pages and removes none: it does not go with " +
                              *selectionOption + " (--remove blank removes them)");
        }
        // These options name places to write to, and a listing writes no file. When both are
        // given, the first in this table is named, whatever the order typed.
        for (const auto& [given, option] : {std::pair{commandLine.outputFolder.has_value(), "--output-dir"},
                                            std::pair{commandLine.removedTo.has_value(), "--removed-to"}}) {
            if (given) {
                return usageError(std::string(option) + " does not go with --list-blank");
            }
        }
        if (files.size() != 1) {
            // With a count other than one and files not empty, there are at least two, so files[1]
            // exists.
            return usageError(files.empty() ? "--list-blank needs the input file"
                                            : "--list-blank takes one input file: " + files[1] + " is one more");
        }
        commandLine.action = CommandLine::Action::listBlankPages;
        commandLine.inputFiles = files;
        return commandLine;
    }
    if (selectionOption) {
        commandLine.action = CommandLine::Action::removePages;
        // The folder form has to come before the check for two files: with a folder every file is
        // an input, so "a.pdf b.pdf" means two inputs here and an input with its output below.
        if (commandLine.outputFolder) {
            if (commandLine.removedTo) {
                return usageError("--removed-to takes the removed pages of one input: it does not go with "
                                  "--output-dir");
            }
            if (files.empty()) {
                return usageError("--output-dir needs the input files");
            }
            commandLine.inputFiles = files;
            return commandLine;
        }
        // The message names files[2], the first file too many, only when there are more than two;
        // with none or one it ends after "an input and an output file".
        if (files.size() != 2) {
            return usageError(*selectionOption + " needs an input and an output file" +
                              (files.size() > 2 ? ", and no more: " + files[2] + " (for many inputs: --output-dir DIR)"
                                                : std::string()));
        }
        commandLine.inputFiles = {files[0]};
        commandLine.outputFile = files[1];
        // The names are compared as typed, since files are not looked at while parsing. Should the
        // input and output be the same text too, the message says "output".
        if (commandLine.removedTo && (*commandLine.removedTo == files[1] || *commandLine.removedTo == files[0])) {
            return usageError("--removed-to needs a file of its own, not the " +
                              std::string(*commandLine.removedTo == files[1] ? "output" : "input") + " file");
        }
        return commandLine;
    }
    // Neither a listing nor a removal was asked for, so an option that would have no effect on the
    // window is refused instead of ignored. The table's order decides which is named:
    // "--output-dir out --verbose" reports --verbose.
    for (const auto& [given, option] : {std::pair{commandLine.verbose, "--verbose"},
                                        std::pair{commandLine.replaceInput, "--replace-input"},
                                        std::pair{commandLine.passwordFile.has_value(), "--password-file"},
                                        std::pair{commandLine.outputFolder.has_value(), "--output-dir"},
                                        std::pair{commandLine.removedTo.has_value(), "--removed-to"},
                                        std::pair{thresholdGiven, "--blank-threshold"}}) {
        if (given) {
            return usageError(std::string(option) + " goes only with --remove or --keep");
        }
    }
    if (files.size() > 1) {
        return usageError("more than one input file: " + files[0] + ", " + files[1]);
    }
    // With no file, inputFile stays unset, which is how the caller can tell a plain start from one
    // with a file.
    if (!files.empty()) {
        commandLine.inputFile = files[0];
    }
    return commandLine;
}

// The text is written by hand and takes nothing from the parser. A new option, a changed exit
// status or another default threshold has to be entered here as well, or the help no longer
// matches what the program does.
std::string usageText() {
    return "Usage: page-removal [INPUT.pdf]\n"
           "       page-removal --remove PAGES [OPTIONS] INPUT.pdf OUTPUT.pdf\n"
           "       page-removal --keep PAGES [OPTIONS] INPUT.pdf OUTPUT.pdf\n"
           "       page-removal --remove PAGES [OPTIONS] --output-dir DIR INPUT.pdf...\n"
           "       page-removal --list-blank [OPTIONS] INPUT.pdf\n"
           "       page-removal --help | --version\n"
           "\n"
           "Opens the page removal window, which removes a range of pages from a PDF\n"
           "file. INPUT.pdf, when given, is taken as the input file.\n"
           "\n"
           "With --remove, removes PAGES from INPUT.pdf and writes the rest to\n"
           "OUTPUT.pdf, without a window; --keep removes every page but PAGES. With\n"
           "--output-dir, does the same to each INPUT.pdf and writes its result to\n"
           "DIR under the input's file name; a file that fails is reported and the\n"
           "others go on.\n"
           "\n"
           "The input file is never changed: an output that is the input file, by\n"
           "any name (./in.pdf, a link), is refused with exit status 2 before\n"
           "anything is read, unless --replace-input is given. The output is\n"
           "written to a new file that takes its place once complete, so it is\n"
           "complete or left as it was.\n"
           "\n"
           "PAGES is a list of pages and ranges separated by commas, as qpdf --pages\n"
           "reads it:\n"
           "  7         page 7 (pages are counted from 1)\n"
           "  5-8       pages 5 to 8 (8-5 is the same)\n"
           "  z         the last page\n"
           "  r2        the second page from the end (r1 is the last page)\n"
           "  r3-z      the last three pages\n"
           "  blank     the blank pages (see --list-blank)\n"
           "  :odd      at the end of the list: every other page the list names,\n"
           "  :even     the 1st, 3rd, 5th... or the 2nd, 4th, 6th...\n"
           "for example 6,11,17 or z or 1-z:even (every even page) or 1,blank. Pages\n"
           "past the end of a document are left out; a list that names none of its\n"
           "pages removes none (with --keep: every one), and a warning says so.\n"
           "\n"
           "With --list-blank, prints the blank pages of INPUT.pdf as a page list\n"
           "(e.g. 3,7-9; nothing when there are none) and removes nothing: review\n"
           "it, then remove them with --remove. A page is blank when it draws\n"
           "nothing, or when less than the threshold of its area (a thin border\n"
           "left out) is clearly darker than its paper: dust, scanner noise,\n"
           "show-through from the back and tinted paper do not count; a page\n"
           "number, a signature or a faint pencil note do, and keep the page.\n"
           "\n"
           "  -h, --help                show this help and exit\n"
           "      --version             show the version and exit\n"
           "      --remove PAGES        remove these pages\n"
           "      --keep PAGES          remove every page but these\n"
           "      --output-dir DIR      many inputs: write each result into the\n"
           "                            folder DIR (which must exist), under the\n"
           "                            input's file name, never over an input\n"
           "      --list-blank          print the blank pages, remove nothing\n"
           "      --blank-threshold PERCENT\n"
           "                            the share of a page that must be ink for it\n"
           "                            not to be blank, in percent (default 0.002:\n"
           "                            under half of what a page number alone inks;\n"
           "                            dust, noise, show-through and tinted paper\n"
           "                            count 0); higher calls more pages blank\n"
           "      --removed-to FILE     also write the removed pages, in order, to\n"
           "                            FILE (one input only)\n"
           "      --replace-input       the output may be the input itself, which the\n"
           "                            result then replaces (another hard link to\n"
           "                            it keeps the old file)\n"
           "      --verbose             say what was removed from each file (with\n"
           "                            --list-blank: how each page was judged)\n"
           "      --password-file FILE  the first line of FILE is the password, tried\n"
           "                            on every input that needs one (- reads\n"
           "                            standard input)\n"
           "  --                        end of the options: what follows are files,\n"
           "                            even when their names start with '-'\n"
           "\n"
           "In the window:\n"
           "  Ctrl+O                    choose the input file\n"
           "  Ctrl+S                    choose the output file\n"
           "  Ctrl+R                    remove the pages (as \"Remove\" does)\n"
           "  Ctrl+G                    show every page to mark the ones to remove,\n"
           "                            or close that view (as \"All pages\" does)\n"
           "  Ctrl+Tab, Ctrl+Shift+Tab  move the focus between the buttons and the\n"
           "                            fields\n"
           "  Tab, Shift+Tab            move the focus between the buttons\n"
           "  Space, Enter              press the focused button (Enter on \"Remove\"\n"
           "                            removes the pages)\n"
           "In a field, Tab and Enter are typed into its text.\n"
           "\n"
           "Exit status: 0 done, 1 the window could not be opened or a file could not\n"
           "be done, 2 a mistake on the command line or an output that is the input\n"
           "(no file is touched then).\n";
}

}  // namespace cli
