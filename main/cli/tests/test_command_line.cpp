#include "CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

struct CommandLineCase {
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> inputFile;
    std::string errorMentions;  // UsageError: a part of the reason given
};

void PrintTo(const CommandLineCase& example, std::ostream* out) {
    *out << "page-removal";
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
        EXPECT_EQ(parsed.error, "");
    }
}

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

struct RemovalCase {
    std::vector<std::string> arguments;
    int firstPage;
    int lastPage;
    std::string inputFile;
    std::string outputFile;
    bool verbose;
    std::optional<std::string> passwordFile;
};

TEST(CommandLineRemoval, TakesTheRangeTheFilesAndTheOptionsInAnyOrder) {
    const RemovalCase cases[] = {
        {{"--remove", "5-8", "in.pdf", "out.pdf"}, 5, 8, "in.pdf", "out.pdf", false, std::nullopt},
        {{"--remove", "7", "in.pdf", "out.pdf"}, 7, 7, "in.pdf", "out.pdf", false, std::nullopt},
        {{"in.pdf", "--remove=0-3", "out.pdf", "--verbose"}, 0, 3, "in.pdf", "out.pdf", true, std::nullopt},
        {{"--password-file", "-", "--remove", "9-2", "--", "-in.pdf", "--verbose"}, 9, 2, "-in.pdf", "--verbose",
         false, "-"},
        {{"--password-file=pw.txt", "--remove", "1-999999999", "a b.pdf", "-"}, 1, 999999999, "a b.pdf", "-", false,
         "pw.txt"},
    };
    for (const RemovalCase& example : cases) {
        const CommandLine parsed = parseCommandLine(example.arguments);
        ASSERT_EQ(parsed.action, Action::RemovePages) << parsed.error;
        EXPECT_EQ(parsed.firstPage, example.firstPage);
        EXPECT_EQ(parsed.lastPage, example.lastPage);
        EXPECT_EQ(parsed.inputFile, example.inputFile);
        EXPECT_EQ(parsed.outputFile, example.outputFile);
        EXPECT_EQ(parsed.verbose, example.verbose);
        EXPECT_EQ(parsed.passwordFile, example.passwordFile);
    }
}

TEST(CommandLineRemoval, RefusesWhatIsNoRangeOrTooFewFiles) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--remove", "five", "in.pdf", "out.pdf"}, "\"five\""},
        {{"--remove", "5-", "in.pdf", "out.pdf"}, "\"5-\""},
        {{"--remove", "-5", "in.pdf", "out.pdf"}, "\"-5\""},
        {{"--remove", "5..8", "in.pdf", "out.pdf"}, "\"5..8\""},
        {{"--remove", "1-2-3", "in.pdf", "out.pdf"}, "\"1-2-3\""},
        {{"--remove", "99999999999", "in.pdf", "out.pdf"}, "\"99999999999\""},
        {{"--remove", " 5", "in.pdf", "out.pdf"}, "\" 5\""},
        {{"in.pdf", "out.pdf", "--remove"}, "N or N-M"},
        {{"--remove", "5-8", "in.pdf"}, "an input and an output file"},
        {{"--remove", "5-8", "a.pdf", "b.pdf", "c.pdf"}, "c.pdf"},
        {{"--remove", "5-8", "--password-file", "", "a.pdf", "b.pdf"}, "--password-file"},
        {{"--verbose", "a.pdf"}, "--verbose goes only with --remove"},
        {{"--password-file", "pw.txt", "a.pdf"}, "--password-file goes only with --remove"},
        {{"--remove", "5-8", "--password=letmein", "a.pdf", "b.pdf"}, "--password-file FILE"},
    };
    for (const auto& [arguments, mentions] : cases) {
        const CommandLine parsed = parseCommandLine(arguments);
        EXPECT_EQ(parsed.action, Action::UsageError) << arguments.front();
        EXPECT_NE(parsed.error.find(mentions), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find("letmein"), std::string::npos) << "a password is repeated: " << parsed.error;
    }
}

}  // namespace
