// The command lines of the password dialogs, what happens when neither is
// installed, and how a program's output is kept as a secret. Asking the real
// zenity is tested in gui_test_tool_passwords.cpp.
#include "gui/dialogs/PasswordDialogLinux.h"
#include "system/RunProgram.h"
#include "system/Secret.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// The second field of the request says whether the last password was wrong, and it changes the
// wording only. Each argument is a string of its own, so the quotes around the file name are part
// of the text shown and not shell quoting.
TEST(PasswordDialogArguments, NameTheFileAndSayWhenThePasswordWasWrong) {
    EXPECT_EQ(gui::zenityPasswordArguments({"statement.pdf", false}),
              (Arguments{"zenity", "--password", "--title=Password for \"statement.pdf\""}));
    EXPECT_EQ(gui::zenityPasswordArguments({"statement.pdf", true}),
              (Arguments{"zenity", "--password", "--title=Wrong password for \"statement.pdf\""}));
    EXPECT_EQ(gui::kdialogPasswordArguments({"statement.pdf", false}),
              (Arguments{"kdialog", "--title", "Password for \"statement.pdf\"", "--password",
                         "Please type the password of \"statement.pdf\":"}));
    EXPECT_EQ(gui::kdialogPasswordArguments({"statement.pdf", true}),
              (Arguments{"kdialog", "--title", "Wrong password for \"statement.pdf\"", "--password",
                         "That password was wrong. Please type the password of \"statement.pdf\":"}));
}

TEST(PasswordDialogArguments, AFileNameThatLooksLikeAnOptionStaysText) {
    for (const auto& arguments : {gui::zenityPasswordArguments({"--help", false}), gui::kdialogPasswordArguments({"--help", false})}) {
        // Starts at 1 to skip the program's name. A bare "--help" among the rest would be taken as
        // an option, so the file name must stand inside a longer text.
        for (std::size_t index = 1; index < arguments.size(); ++index) {
            EXPECT_NE(arguments[index], "--help");
        }
    }
}

TEST(PasswordDialog, WithNeitherProgramInstalledSaysWhichPackageToInstall) {
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The process id keeps test runs at the same time from sharing the folder.
    const auto emptyFolder = std::filesystem::temp_directory_path() / ("no-programs-" + std::to_string(getpid()));
    std::filesystem::create_directories(emptyFolder);
    setenv("PATH", emptyFolder.c_str(), 1);
    try {
        gui::askPassword({"secret.pdf", false});
        // Records the failure without leaving the test, so PATH is still restored below.
        ADD_FAILURE() << "asking without any dialog program returned";
    } catch (const gui::PasswordDialogUnavailable& error) {
        EXPECT_NE(std::string(error.what()).find("install the package \"zenity\""), std::string::npos) << error.what();
    }
    // Later tests in this process start printf and false by bare name and need the real PATH.
    setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::remove(emptyFolder);
}

// The output arrives in pieces and the secret grows across them; every
// byte, blanks and line ends included, arrives unchanged.
TEST(RunProgramForSecret, KeepsTheWholeOutput) {
    // 26 bytes, doubled ten times to 26624, the first size that is not below 20000.
    std::string expected = "  pass word\twith blanks  \n";
    while (expected.size() < 20000) {
        expected += expected;
    }
    // With "%s" printf writes its argument as it is and adds no line end.
    const auto ran = sys::runProgramForSecret({"printf", "%s", expected});
    const auto* result = std::get_if<sys::SecretProgramResult>(&ran);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->exitStatus, 0);
    EXPECT_EQ(result->output.view(), expected);

    // A program that ran and exited with 1 is still a result; ProcessFailure is for one that could
    // not be started.
    const auto ranFalse = sys::runProgramForSecret({"false"});
    const auto* failed = std::get_if<sys::SecretProgramResult>(&ranFalse);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->exitStatus, 1);
    const auto missing = sys::runProgramForSecret({"no-such-program-here"});
    ASSERT_TRUE(std::holds_alternative<sys::ProcessFailure>(missing));
    EXPECT_EQ(std::get<sys::ProcessFailure>(missing).kind, sys::ProcessFailure::Kind::notFound);
}

TEST(Secret, CopiesMovesAndClearsLikeAString) {
    sys::Secret secret("open sesame");
    sys::Secret copy = secret;
    EXPECT_EQ(copy.view(), "open sesame");
    EXPECT_STREQ(copy.c_str(), "open sesame");
    sys::Secret moved = std::move(copy);
    EXPECT_EQ(moved.view(), "open sesame");
    // A moved-from std::string may hold anything; Secret promises more, that it is empty.
    EXPECT_TRUE(copy.empty()) << "a moved secret leaves nothing behind";  // NOLINT(bugprone-use-after-move)
    moved.append(" please");
    moved.popBack();
    EXPECT_EQ(moved.view(), "open sesame pleas");
    secret = moved;
    moved.clear();
    EXPECT_TRUE(moved.empty());
    // "open sesame pleas" has 17 characters: the assigned copy is its own and outlives the
    // clearing of moved.
    EXPECT_EQ(secret.size(), 17u);
}

}  // namespace
