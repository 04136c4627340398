/*
 * Feeds argument lists to cli::parseCommandLine and compares the fields of the cli::CommandLine it
 * returns with expected values. A parameterized suite covers starting the window, help, version
 * and plain mistakes; the tests after it loop over tables of page removals and refusals. Page
 * lists are judged by their effect: the parsed selection is applied to a 12-page document and
 * turned back into page numbers. That works only on a line parsed as a removal, so those tests
 * assert the action first. The last tests search the usage text, and the manual page when the
 * build names one, for the options, keys and example lists users should find there.
 */
#include "cli/CommandLine.h"
#include "engine/tests/support/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Action = cli::CommandLine::Action;

// One row of the table below, filled by position, so the member order matters. An inputFile of
// nullopt means that no file was named. Rows that expect no error leave errorMentions empty, and
// the test then requires an empty error instead of searching in it.
struct CommandLineCase {
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> inputFile;
    std::string errorMentions;  // usageError: a part of the reason given
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of CommandLineCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const CommandLineCase& example, std::ostream* out) {
    *out << "page-removal";
    // The brackets show where each argument begins and ends: a single empty argument prints as
    // "page-removal []", which a row without arguments does not, and a name with spaces still
    // reads as one argument.
    for (const std::string& argument : example.arguments) {
        *out << " [" << argument << "]";
    }
}

// Holds no state of its own; it ties the row type to TEST_P and to the instantiation below, which
// must both use this name.
class CommandLineParsing : public ::testing::TestWithParam<CommandLineCase> {};

// Runs once for each row, so one wrong row does not hide the results of the others.
TEST_P(CommandLineParsing, DecidesWhatTheToolDoes) {
    const CommandLineCase& example = GetParam();
    const cli::CommandLine parsed = cli::parseCommandLine(example.arguments);
    EXPECT_EQ(parsed.action, example.action);
    // Both sides are optionals: "no file" matches only nullopt, never a file with an empty name.
    EXPECT_EQ(parsed.inputFile, example.inputFile);
    if (example.action == Action::usageError) {
        // Only a part of the reason is searched for, so its wording may change as long as it still
        // names the offending argument. The whole reason is printed on failure.
        EXPECT_NE(parsed.error.find(example.errorMentions), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "the reason is one line: " << parsed.error;
    } else {
        // A reason left behind after a successful parse counts as a failure too.
        EXPECT_EQ(parsed.error, "");
    }
}

// The order of arguments within a row is part of the case. The first decisive argument wins:
// "--help --bogus" shows the help, while "--bogus --help" is a mistake. A lone "-" is a file name,
// options are case-sensitive, and a second file is refused even after "--". GoogleTest numbers the
// rows by position, so a row inserted in the middle renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineParsing,
    ::testing::Values(
        // As a user starts it from the menu, and as "Open with" does.
        CommandLineCase{{}, Action::openWindow, std::nullopt, ""},
        CommandLineCase{{"/home/me/report.pdf"}, Action::openWindow, "/home/me/report.pdf", ""},
        CommandLineCase{{"relative name with spaces.PDF"}, Action::openWindow, "relative name with spaces.PDF", ""},
        CommandLineCase{{"missing.pdf"}, Action::openWindow, "missing.pdf", ""},
        CommandLineCase{{"-"}, Action::openWindow, "-", ""},
        // "--" ends the options: names that look like options are files.
        CommandLineCase{{"--", "-x.pdf"}, Action::openWindow, "-x.pdf", ""},
        CommandLineCase{{"--", "--help"}, Action::openWindow, "--help", ""},
        CommandLineCase{{"--", "--"}, Action::openWindow, "--", ""},
        CommandLineCase{{"a.pdf", "--"}, Action::openWindow, "a.pdf", ""},
        CommandLineCase{{"--"}, Action::openWindow, std::nullopt, ""},
        // Help and version, wherever they stand before a mistake.
        CommandLineCase{{"--help"}, Action::showHelp, std::nullopt, ""},
        CommandLineCase{{"-h"}, Action::showHelp, std::nullopt, ""},
        CommandLineCase{{"a.pdf", "--help"}, Action::showHelp, std::nullopt, ""},
        CommandLineCase{{"--help", "--bogus"}, Action::showHelp, std::nullopt, ""},
        CommandLineCase{{"--version"}, Action::showVersion, std::nullopt, ""},
        CommandLineCase{{"--version", "--help"}, Action::showVersion, std::nullopt, ""},
        // Mistakes.
        CommandLineCase{{"--bogus"}, Action::usageError, std::nullopt, "--bogus"},
        CommandLineCase{{"-x.pdf"}, Action::usageError, std::nullopt, "-x.pdf"},
        CommandLineCase{{"--bogus", "--help"}, Action::usageError, std::nullopt, "--bogus"},
        CommandLineCase{{"--Help"}, Action::usageError, std::nullopt, "--Help"},
        CommandLineCase{{"--help=yes"}, Action::usageError, std::nullopt, "--help=yes"},
        CommandLineCase{{"a.pdf", "b.pdf"}, Action::usageError, std::nullopt, "b.pdf"},
        CommandLineCase{{"a.pdf", "--", "b.pdf"}, Action::usageError, std::nullopt, "b.pdf"},
        CommandLineCase{{""}, Action::usageError, std::nullopt, "empty"}));

// The pages a parsed command line removes from a 12-page document, counted
// from 1.
std::vector<int> removedFromTwelvePages(const cli::CommandLine& parsed) {
    std::vector<int> pages;
    // Dereferences pages without a check, so callers first assert that the action is removePages.
    // The flags are indexed from 0, one for each page.
    const std::vector<bool> removed = parsed.pages->removedPages(12);
    for (std::size_t index = 0; index < removed.size(); ++index) {
        if (removed[index]) {
            // Index 0 is page 1: for "5-8" the flags at indexes 4 to 7 are set and give 5, 6, 7,
            // 8.
            pages.push_back(static_cast<int>(index) + 1);
        }
    }
    // The pages come out ascending and without duplicates, whatever order the list was typed in.
    // Expected values must be written the same way: "9-2" is expected as 2 to 9.
    return pages;
}

// One removal and the fields it should parse to, filled by position. Each row sets either
// outputFile or outputFolder and leaves the other nullopt. replaceInput stands last with a
// default, so that only the rows about it need to mention it.
struct RemovalCase {
    std::vector<std::string> arguments;
    std::vector<int> removedPages;  // of a 12-page document
    std::vector<std::string> inputFiles;
    std::optional<std::string> outputFile;
    std::optional<std::string> outputFolder;
    bool verbose;
    std::optional<std::string> passwordFile;
    bool replaceInput = false;
};

TEST(CommandLineRemoval, TakesThePagesTheFilesAndTheOptionsInAnyOrder) {
    // Without --output-dir the last file is the output; with it, all the files are inputs. Values
    // may follow as the next argument or after "=". After "--" even "--verbose" is a file name, so
    // the row that ends with it expects verbose to stay false. Rows with --keep list the pages
    // that go, not those that stay: "--keep=1-4" removes 5 to 12.
    const RemovalCase cases[] = {
        {{"--remove", "5-8", "in.pdf", "out.pdf"}, {5, 6, 7, 8}, {"in.pdf"}, "out.pdf", std::nullopt, false,
         std::nullopt},
        {{"--remove", "7", "in.pdf", "out.pdf"}, {7}, {"in.pdf"}, "out.pdf", std::nullopt, false, std::nullopt},
        // 0 stands before the first page in the range --remove took before
        // lists.
        {{"in.pdf", "--remove=0-3", "out.pdf", "--verbose"}, {1, 2, 3}, {"in.pdf"}, "out.pdf", std::nullopt, true,
         std::nullopt},
        // A reversed range is read as a list reads it: pages 2 to 9.
        {{"--password-file", "-", "--remove", "9-2", "--", "-in.pdf", "--verbose"}, {2, 3, 4, 5, 6, 7, 8, 9},
         {"-in.pdf"}, "--verbose", std::nullopt, false, "-"},
        {{"--password-file=pw.txt", "--remove", "1-999999999", "a b.pdf", "-"}, pdftest::numbersFromTo(1, 12),
         {"a b.pdf"}, "-", std::nullopt, false, "pw.txt"},
        {{"--remove", "6,11,17", "in.pdf", "out.pdf"}, {6, 11}, {"in.pdf"}, "out.pdf", std::nullopt, false,
         std::nullopt},
        {{"--keep", "1-z:even", "in.pdf", "out.pdf"}, {1, 3, 5, 7, 9, 11}, {"in.pdf"}, "out.pdf", std::nullopt,
         false, std::nullopt},
        {{"--keep=1-4", "--output-dir", "out", "a.pdf", "b.pdf", "--", "-c.pdf"}, pdftest::numbersFromTo(5, 12),
         {"a.pdf", "b.pdf", "-c.pdf"}, std::nullopt, "out", false, std::nullopt},
        {{"a.pdf", "--output-dir=results", "--remove", "z", "--verbose"}, {12}, {"a.pdf"}, std::nullopt, "results",
         true, std::nullopt},
        {{"--replace-input", "--remove", "7", "in.pdf", "in.pdf"}, {7}, {"in.pdf"}, "in.pdf", std::nullopt, false,
         std::nullopt, true},
        {{"--remove", "7", "--output-dir", ".", "a.pdf", "--replace-input"}, {7}, {"a.pdf"}, std::nullopt, ".", false,
         std::nullopt, true},
    };
    for (const RemovalCase& example : cases) {
        // Names the row in every failure of this pass, since the checks below do not say which
        // arguments they belong to.
        SCOPED_TRACE(::testing::PrintToString(example.arguments));
        const cli::CommandLine parsed = cli::parseCommandLine(example.arguments);
        // Must be an ASSERT: after a usage error the next line could dereference a missing page
        // list. It ends the whole test, so later rows are not tried.
        ASSERT_EQ(parsed.action, Action::removePages) << parsed.error;
        EXPECT_EQ(removedFromTwelvePages(parsed), example.removedPages);
        EXPECT_EQ(parsed.inputFiles, example.inputFiles);
        EXPECT_EQ(parsed.outputFile, example.outputFile);
        EXPECT_EQ(parsed.outputFolder, example.outputFolder);
        EXPECT_EQ(parsed.verbose, example.verbose);
        EXPECT_EQ(parsed.passwordFile, example.passwordFile);
        EXPECT_EQ(parsed.replaceInput, example.replaceInput);
    }
}

// "N" and "N-M" with N <= M read as the window's range, every other text as
// a page list: what each removes from a 12-page document.
TEST(CommandLineRemoval, ReadsTheOldRangesAsBeforeAndEverythingElseAsAList) {
    // Pages outside the document are dropped without an error: "0-3" gives 1 to 3, "10-99" gives
    // 10 to 12, "20-30" gives nothing. Numbers too big for a 32-bit int must not wrap around to a
    // real page. ":even" counts places in the whole list, not page numbers: "1-3,5-8" selects 1,
    // 2, 3, 5, 6, 7, 8, whose second, fourth and sixth entries are 2, 5 and 7.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"5", {5}},
        {"5-8", {5, 6, 7, 8}},
        {"5-5", {5}},
        {"0-3", {1, 2, 3}},
        {"00-3", {1, 2, 3}},
        {"0", {}},
        {"0-0", {}},
        {"10-99", {10, 11, 12}},
        {"20-30", {}},
        {"8-5", {5, 6, 7, 8}},
        {"99999999999", {}},
        {"1-99999999999", pdftest::numbersFromTo(1, 12)},
        {" 5", {5}},
        {"1, 3 - 4", {1, 3, 4}},
        {"z", {12}},
        {"r2-z", {11, 12}},
        {"1-z:odd", {1, 3, 5, 7, 9, 11}},
        {"1-3,5-8:even", {2, 5, 7}},
    };
    for (const auto& [list, removed] : cases) {
        const cli::CommandLine parsed = cli::parseCommandLine({"--remove", list, "in.pdf", "out.pdf"});
        ASSERT_EQ(parsed.action, Action::removePages) << list << ": " << parsed.error;
        EXPECT_EQ(removedFromTwelvePages(parsed), removed) << list;
        // The same text is parsed again with --keep, which must remove exactly the other pages.
        // For "0", which selects nothing, that means all 12.
        const cli::CommandLine kept = cli::parseCommandLine({"--keep", list, "in.pdf", "out.pdf"});
        ASSERT_EQ(kept.action, Action::removePages) << list << ": " << kept.error;
        std::vector<int> rest;
        for (int page = 1; page <= 12; ++page) {
            // Collects the complement in ascending order, as removedFromTwelvePages returns it:
            // for "5-8" it is 1 to 4 and 9 to 12.
            if (std::find(removed.begin(), removed.end(), page) == removed.end()) {
                rest.push_back(page);
            }
        }
        EXPECT_EQ(removedFromTwelvePages(kept), rest) << "--keep " << list;
    }
}

// The words for each mistake are the messages layer's (and the real
// program's table of malformed lists shows them); here: the option they are
// given for, wherever the list stands, on one line.
TEST(CommandLineRemoval, RefusesMalformedListsNamingTheOptionAndTheItem) {
    // Characters are counted from 1. In "6,,17" the second comma, where an item should have begun,
    // is character 3.
    EXPECT_EQ(cli::parseCommandLine({"--remove", "6,,17", "in.pdf", "out.pdf"}).error,
              "--remove: the page list has an empty item (character 3): nothing between two commas");
    // The position counts from the start of the whole list although only the item is quoted: in
    // "1,5x" the x is character 4. The option is named without its "=" and value.
    EXPECT_EQ(cli::parseCommandLine({"a.pdf", "--keep=1,5x", "b.pdf"}).error,
              "--keep: in \"5x\", \"x\" (character 4) has no place: an item is a page (N, z or rN) or a range of "
              "two (N-M)");
    // The line break counts as character 3, which makes the x character 5, but it is not part of
    // the quoted item, so the reason stays on one line.
    EXPECT_EQ(cli::parseCommandLine({"--remove", "1,\n2x", "a.pdf", "b.pdf"}).error,
              "--remove: in \"2x\", \"x\" (character 5) has no place: an item is a page (N, z or rN) or a range of "
              "two (N-M)");
    // The mistake is found where the list stands: before a later --help.
    EXPECT_EQ(cli::parseCommandLine({"--remove", "3-0", "--help"}).action, Action::usageError);
}

TEST(CommandLineRemoval, RefusesWhatIsNoListOrTooFewFiles) {
    // Each row pairs arguments with a part of the reason expected for them. Several differ only in
    // what is missing or doubled, so the text shows which rule refused them. For
    // "--blank-threshold -1" the reason has to be about the threshold, not about an unknown option
    // "-1".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--remove", "five", "in.pdf", "out.pdf"}, "\"five\""},
        {{"--remove", "5..8", "in.pdf", "out.pdf"}, "\"5..8\""},
        {{"in.pdf", "out.pdf", "--remove"}, "--remove takes a list of pages"},
        {{"in.pdf", "out.pdf", "--keep"}, "--keep takes a list of pages"},
        {{"--remove", "5-8", "in.pdf"}, "--remove needs an input and an output file"},
        {{"--keep", "5-8", "in.pdf"}, "--keep needs an input and an output file"},
        {{"--remove", "5-8", "a.pdf", "b.pdf", "c.pdf"}, "c.pdf (for many inputs: --output-dir DIR)"},
        {{"--remove", "5-8", "--keep", "1", "a.pdf", "b.pdf"}, "--remove and --keep do not go together"},
        {{"--remove", "5-8", "--remove", "1", "a.pdf", "b.pdf"}, "--remove is given twice"},
        {{"--remove", "5-8", "--output-dir", "out"}, "--output-dir needs the input files"},
        {{"--remove", "5-8", "--output-dir=", "a.pdf"}, "--output-dir takes the folder"},
        {{"--remove", "5-8", "--output-dir", "out", "--output-dir", "out", "a.pdf"}, "--output-dir is given twice"},
        {{"--output-dir", "out", "a.pdf"}, "--output-dir goes only with --remove or --keep"},
        {{"--remove", "5-8", "--password-file", "", "a.pdf", "b.pdf"}, "--password-file"},
        {{"--verbose", "a.pdf"}, "--verbose goes only with --remove"},
        {{"--replace-input", "a.pdf"}, "--replace-input goes only with --remove"},
        {{"--password-file", "pw.txt", "a.pdf"}, "--password-file goes only with --remove"},
        {{"--remove", "5-8", "--password=letmein", "a.pdf", "b.pdf"}, "--password-file FILE"},
        {{"--list-blank"}, "--list-blank needs the input file"},
        {{"--list-blank", "a.pdf", "b.pdf"}, "b.pdf is one more"},
        {{"--list-blank", "--remove", "blank", "a.pdf"}, "does not go with --remove"},
        {{"--list-blank", "--removed-to", "r.pdf", "a.pdf"}, "--removed-to does not go with --list-blank"},
        {{"--list-blank", "--blank-threshold", "x", "a.pdf"}, "a number from 0 to 100"},
        {{"--list-blank", "--blank-threshold=101", "a.pdf"}, "--blank-threshold takes"},
        {{"--list-blank", "--blank-threshold", "-1", "a.pdf"}, "--blank-threshold takes"},
        {{"--list-blank", "--blank-threshold", "1.2.3", "a.pdf"}, "--blank-threshold takes"},
        {{"--blank-threshold", "1", "a.pdf"}, "--blank-threshold goes only with --remove"},
        {{"--removed-to", "r.pdf", "a.pdf"}, "--removed-to goes only with --remove"},
        {{"--remove", "blank", "--removed-to", "b.pdf", "a.pdf", "b.pdf"}, "not the output file"},
        {{"--remove", "blank", "--removed-to", "a.pdf", "a.pdf", "b.pdf"}, "not the input file"},
        {{"--remove", "blank", "--removed-to=", "a.pdf", "b.pdf"}, "--removed-to takes the file"},
        {{"--remove", "blank", "--removed-to", "r.pdf", "--output-dir", "out", "a.pdf"}, "does not go with --output-dir"},
        {{"--remove", "blank-3", "a.pdf", "b.pdf"}, "--remove"},
    };
    for (const auto& [arguments, mentions] : cases) {
        const cli::CommandLine parsed = cli::parseCommandLine(arguments);
        // An EXPECT is enough here, since nothing below touches the page list, and the remaining
        // rows are still tried.
        EXPECT_EQ(parsed.action, Action::usageError) << ::testing::PrintToString(arguments);
        EXPECT_NE(parsed.error.find(mentions), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "the reason is one line: " << parsed.error;
        // Matters for the row with "--password=letmein": the reason should point to
        // --password-file without echoing the password to the terminal or a log.
        EXPECT_EQ(parsed.error.find("letmein"), std::string::npos) << "a password is repeated: " << parsed.error;
    }
}

// The page lists the help shows as examples are lists.
TEST(CommandLineBlankPages, ListsRemovesAndKeepsAsideWithTheThresholdGiven) {
    const cli::CommandLine listed = cli::parseCommandLine({"--list-blank", "--verbose", "scan.pdf"});
    ASSERT_EQ(listed.action, Action::listBlankPages) << listed.error;
    EXPECT_EQ(listed.inputFiles, std::vector<std::string>{"scan.pdf"});
    // No threshold was given, so the parser has to fill in the default itself.
    EXPECT_EQ(listed.blankThresholdPercent, cli::defaultBlankThresholdPercent);
    EXPECT_TRUE(listed.verbose);
    // The percent sign and the digit before the point are optional, and both ends of the range, 0
    // and 100, are accepted. The numbers are written as 0.0 and 100.0 because all the pairs need
    // the same type for the braced list to compile.
    for (const auto& [typed, percent] : {std::pair{"0.05", 0.05}, std::pair{"0.05%", 0.05}, std::pair{".5", 0.5},
                                         std::pair{"0", 0.0}, std::pair{"100", 100.0}}) {
        const cli::CommandLine parsed = cli::parseCommandLine({"--list-blank", "--blank-threshold", typed, "a.pdf"});
        ASSERT_EQ(parsed.action, Action::listBlankPages) << typed << ": " << parsed.error;
        EXPECT_DOUBLE_EQ(parsed.blankThresholdPercent, percent) << typed;
    }
    const cli::CommandLine removal = cli::parseCommandLine(
        {"--remove", "1,blank", "--blank-threshold=0.1", "--removed-to", "gone.pdf", "in.pdf", "out.pdf"});
    ASSERT_EQ(removal.action, Action::removePages) << removal.error;
    // Which pages "blank" stands for depends on their content, so the test asks whether the
    // selection needs that knowledge instead of turning it into page numbers.
    EXPECT_TRUE(removal.pages->needsBlankPages());
    EXPECT_EQ(removal.removedTo, "gone.pdf");
    EXPECT_DOUBLE_EQ(removal.blankThresholdPercent, 0.1);
    const cli::CommandLine kept = cli::parseCommandLine({"--keep", "blank", "in.pdf", "out.pdf"});
    ASSERT_EQ(kept.action, Action::removePages) << kept.error;
    // --keep needs the blank pages as much as --remove does: the pages to drop are those that are
    // not blank.
    EXPECT_TRUE(kept.pages->needsBlankPages());
}

TEST(CommandLineUsage, ExplainsThePageListsWithListsThatAreRead) {
    const std::string usage = cli::usageText();
    // Each example is checked both ways, that the help shows it and that the parser reads it, so
    // the help cannot teach a list the program refuses.
    for (const char* example : {"6,11,17", "1-z:even", "r3-z", "5-8", "8-5"}) {
        EXPECT_NE(usage.find(example), std::string::npos) << example;
        EXPECT_EQ(cli::parseCommandLine({"--remove", example, "a.pdf", "b.pdf"}).action, Action::removePages) << example;
    }
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        // 79 characters fit an 80-column terminal without wrapping. size() counts bytes, so a
        // character outside ASCII would count more than once.
        EXPECT_LE(line.size(), 79u) << "too wide for a terminal: " << line;
    }
}

// Where users look for them: every option and every key of the window is in
// the help and in the manual page.
TEST(CommandLineUsage, TheHelpAndTheManualPageNameEveryOptionAndKey) {
    const std::string usage = cli::usageText();
    const std::vector<std::string> options = {"--remove", "--keep", "--output-dir", "--verbose", "--password-file",
                                              "--replace-input", "--help", "--version"};
    const std::vector<std::string> keys = {"Ctrl+O", "Ctrl+S", "Ctrl+R", "Ctrl+G", "Ctrl+Tab", "Ctrl+Shift+Tab", "Shift+Tab",
                                           "Space", "Enter"};
    EXPECT_NE(usage.find("In the window:"), std::string::npos);
    // Loops over pointers because a braced list of the vectors themselves would copy both.
    for (const std::vector<std::string>* names : {&options, &keys}) {
        for (const std::string& name : *names) {
            EXPECT_NE(usage.find(name), std::string::npos) << name;
        }
    }
#ifdef PAGE_REMOVAL_MANUAL_PAGE
    // Compiled only when the build defines the path of the manual page; otherwise the test ends
    // with the help text.
    std::ifstream file(PAGE_REMOVAL_MANUAL_PAGE);
    // Stops here if the file cannot be opened, as otherwise each search below would fail on empty
    // text and hide the cause.
    ASSERT_TRUE(file) << PAGE_REMOVAL_MANUAL_PAGE;
    const std::string manual{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(manual.find(".SS In the window"), std::string::npos);
    // Taken by value, because the name is escaped in place and the list should keep the plain
    // spelling.
    for (std::string option : options) {
        // roff writes a minus sign as "\-".
        for (auto at = option.find('-'); at != std::string::npos; at = option.find('-', at + 2)) {
            // The insertion moves the minus sign to at + 1, so the search goes on from at + 2;
            // from at + 1 it would find the same sign forever. "--keep" becomes "\--keep" and then
            // "\-\-keep".
            option.insert(at, "\\");
        }
        EXPECT_NE(manual.find(option), std::string::npos) << option;
    }
    // The key names contain no minus sign, so they are searched for as they are.
    for (const std::string& key : keys) {
        EXPECT_NE(manual.find(key), std::string::npos) << key;
    }
#endif
}

}  // namespace
