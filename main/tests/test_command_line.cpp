/*
 * Runs parseCommandLine over a table of argument lists and compares the action, the input file and
 * the error text with what each row expects. One test body serves successes and mistakes alike,
 * and googletest turns every row of the table into a test of its own. Together the rows fix a
 * left-to-right reading: the first help option, version option or mistake decides, and what
 * follows it no longer counts.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

struct CommandLineCase {
    // Without the program's name: an empty list is a start with no arguments.
    std::vector<std::string> arguments;
    Action action;
    // Stays nullopt for help, even when a file came first, as in "a.pdf --help".
    std::optional<std::string> inputFile;
    std::string errorMentions;  // UsageError: a part of the reason given
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandLineCase; without it a failing row is shown as raw bytes.
void PrintTo(const CommandLineCase& example, std::ostream* out) {
    *out << "page-removal";
    // Brackets keep the argument borders visible: an empty argument prints as [] and a name with
    // spaces stays one item.
    for (const std::string& argument : example.arguments) {
        *out << " [" << argument << "]";
    }
}

class CommandLineParsing : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineParsing, DecidesWhatTheToolDoes) {
    const CommandLineCase& example = GetParam();
    const CommandLine parsed = parseCommandLine(example.arguments);
    EXPECT_EQ(parsed.action, example.action);
    EXPECT_EQ(parsed.inputFile, example.inputFile);
    if (example.action == Action::UsageError) {
        EXPECT_NE(parsed.error.find(example.errorMentions), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "the reason is one line: " << parsed.error;
    } else {
        // A leftover reason on a successful parse fails the row too.
        EXPECT_EQ(parsed.error, "");
    }
}

// Tests are numbered by position, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineParsing,
    ::testing::Values(
        // As a user starts it from the menu, and as "Open with" does.
        CommandLineCase{{}, Action::OpenWindow, std::nullopt, ""},
        CommandLineCase{{"/home/me/report.pdf"}, Action::OpenWindow, "/home/me/report.pdf", ""},
        CommandLineCase{{"relative name with spaces.PDF"}, Action::OpenWindow, "relative name with spaces.PDF", ""},
        CommandLineCase{{"missing.pdf"}, Action::OpenWindow, "missing.pdf", ""},
        CommandLineCase{{"-"}, Action::OpenWindow, "-", ""},
        // "--" ends the options: names that look like options are files.
        CommandLineCase{{"--", "-x.pdf"}, Action::OpenWindow, "-x.pdf", ""},
        CommandLineCase{{"--", "--help"}, Action::OpenWindow, "--help", ""},
        CommandLineCase{{"--", "--"}, Action::OpenWindow, "--", ""},
        CommandLineCase{{"a.pdf", "--"}, Action::OpenWindow, "a.pdf", ""},
        CommandLineCase{{"--"}, Action::OpenWindow, std::nullopt, ""},
        // Help and version, wherever they stand before a mistake.
        CommandLineCase{{"--help"}, Action::ShowHelp, std::nullopt, ""},
        CommandLineCase{{"-h"}, Action::ShowHelp, std::nullopt, ""},
        CommandLineCase{{"a.pdf", "--help"}, Action::ShowHelp, std::nullopt, ""},
        CommandLineCase{{"--help", "--bogus"}, Action::ShowHelp, std::nullopt, ""},
        CommandLineCase{{"--version"}, Action::ShowVersion, std::nullopt, ""},
        CommandLineCase{{"--version", "--help"}, Action::ShowVersion, std::nullopt, ""},
        // Mistakes.
        CommandLineCase{{"--bogus"}, Action::UsageError, std::nullopt, "--bogus"},
        CommandLineCase{{"-x.pdf"}, Action::UsageError, std::nullopt, "-x.pdf"},
        CommandLineCase{{"--bogus", "--help"}, Action::UsageError, std::nullopt, "--bogus"},
        CommandLineCase{{"--Help"}, Action::UsageError, std::nullopt, "--Help"},
        CommandLineCase{{"--help=yes"}, Action::UsageError, std::nullopt, "--help=yes"},
        CommandLineCase{{"a.pdf", "b.pdf"}, Action::UsageError, std::nullopt, "b.pdf"},
        CommandLineCase{{"a.pdf", "--", "b.pdf"}, Action::UsageError, std::nullopt, "b.pdf"},
        CommandLineCase{{""}, Action::UsageError, std::nullopt, "empty"}));

}  // namespace
