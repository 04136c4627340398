// page-removal --remove: the real binary, run without a display as a script
// runs it, on real files; exit status, standard output and error, and the
// pages of the output.
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/SignedPdf.h"
#include "tests/support/ToolProcess.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One run of the tool and all it must leave behind. The rows fill the fields by position, so a new
// field belongs at the end with a default, as outputPassword has, or each row has to change.
struct ScriptCase {
    std::string name;
    // "{in}" stands for the input's path, "{dir}" for the scratch folder;
    // the output is "{dir}/out.pdf" unless the case names another.
    std::vector<std::string> arguments;
    // Written to a file that the tool gets as its standard input. Where it is empty the tool still
    // gets a file, an empty one, and not the terminal of the test.
    std::string standardInput;
    // 0 when the output was written, 1 when the removal failed, 2 for bad usage. The 2 also
    // changes how errors is compared: it is then the first line, with the hint about --help
    // expected after it.
    int exitStatus;
    // Compared as it stands, with no marks replaced, so it can name the output only as "out.pdf"
    // and not by its path.
    std::string output;  // standard output, exactly
    // Only "{dir}" is replaced here, not "{in}", so a message about the input has to spell out
    // "{dir}/in.pdf".
    std::string errors;  // standard error, exactly; a case of bad usage: its first line
    // An empty vector is not the same as none: removing "1-z" must leave a file that opens and has
    // no pages, while std::nullopt demands that no file exists.
    std::optional<std::vector<int>> outputPages;  // none: no output file is written
    // Also says whether the output must be encrypted: null means it must not be, a password means
    // it must be and must open with it.
    const char* outputPassword = nullptr;
};

// Looked for only to prove its absence: a usage mistake gets one line and a hint, not the whole
// help.
const std::string USAGE_LINE = "Usage: page-removal [INPUT.pdf]";

// Works on its own copy of the text and goes on searching behind what it has just put in, so a
// replacement that contains the mark is not expanded again. With by = "/tmp/x", "{dir}/out.pdf"
// becomes "/tmp/x/out.pdf" and the search resumes at index 6. The mark must not be empty: find
// would match at each position and the loop would not end.
std::string replaced(std::string text, const std::string& mark, const std::string& by) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

TEST(ScriptedRemoval, RemovesWithoutAWindowAndAnswersOnTheConsole) {
    pdftest::ScratchDir scratch;
    const std::string dir = scratch.path().string();
    // Each page carries its number, so the cases can tell which pages are left and not just how
    // many: 5-8 out of 12 leaves 1-4 and 9-12.
    pdftest::writeNumberedPdf(scratch / "in.pdf", 12);
    pdftest::writeBytes(scratch / "notes.pdf", "These are notes, not a PDF.\n");
    pdftest::writeRepairableDamagedPdf(scratch / "damaged.pdf", 12);
    // The user and owner passwords differ. password.txt, the standard input case and
    // outputPassword all use the user one, so a change here has to be made there too.
    pdftest::writeNumberedPdf(scratch / "secret.pdf", 12, {}, [](QPDFWriter& writer) {
        writer.setR6EncryptionParameters("user pw", "owner pw", true, true, true, true, true, true, qpdf_r3p_full,
                                         true);
    });
    {
        pdftest::ScratchDir signing;  // the certificate and key stay out of the folder
        pdftest::writeSignedPdf(scratch / "signed.pdf", 12, signing.path());
    }
    // The line end is not part of the password: the case that reads this file must open secret.pdf
    // with "user pw" alone.
    pdftest::writeBytes(scratch / "password.txt", "user pw\n");
    pdftest::writeBytes(scratch / "wrong.txt", "not it\n");
    // Holds the real folder already, so replacing "{dir}" later leaves it alone. The case without
    // any password cuts off the final line break to continue the same line with its hint.
    const std::string passwordProblem = "\"" + dir + "/secret.pdf\" needs a password, and the password was "
                                        "missing or wrong.\n";

    // The rows share one folder, and out.pdf is deleted only at the start of a row. The last row
    // therefore has to be one that writes no output, or the folder listing after the loop would
    // find an extra out.pdf. Taking no page is still a success: "20-30" on 12 pages exits with 0,
    // writes a full copy and warns on standard error, with or without --verbose being what asks
    // for the line on standard output.
    const std::vector<ScriptCase> cases = {
        {"one page", {"--remove", "3", "{in}", "{dir}/out.pdf"}, "", 0, "", "", pdftest::withoutPages(12, 3, 3)},
        {"a range, verbose",
         {"--verbose", "--remove", "5-8", "{in}", "{dir}/out.pdf"}, "", 0,
         "Removed 4 pages (5\u20138); \"out.pdf\" has 8 pages.\n", "", pdftest::withoutPages(12, 5, 8)},
        {"a range reaching past the end", {"--remove=10-99", "{in}", "{dir}/out.pdf"}, "", 0, "", "",
         pdftest::numbersFromTo(1, 9)},
        {"a range past the end, verbose",
         {"--remove", "20-30", "--verbose", "{in}", "{dir}/out.pdf"}, "", 0,
         "No page was removed: the document has 12 pages; \"out.pdf\" is a copy of it.\n",
         "No page of \"{dir}/in.pdf\" was removed (it has 12 pages): the page list takes none of them; "
         "\"{dir}/out.pdf\" is a copy of it.\n",
         pdftest::numbersFromTo(1, 12)},
        {"the old range from 0", {"--remove", "0-3", "{in}", "{dir}/out.pdf"}, "", 0, "", "",
         pdftest::withoutPages(12, 1, 3)},
        {"a list, verbose", {"--remove", "6,11,17", "--verbose", "{in}", "{dir}/out.pdf"}, "", 0,
         "Removed 2 pages (6, 11); \"out.pdf\" has 10 pages.\n", "",
         std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 12}},
        {"pages to keep, verbose", {"--keep", "r3-z", "--verbose", "{in}", "{dir}/out.pdf"}, "", 0,
         "Removed 9 pages (1\u20139); \"out.pdf\" has 3 pages.\n", "", pdftest::numbersFromTo(10, 12)},
        {"every page", {"--remove", "1-z", "{in}", "{dir}/out.pdf"}, "", 0, "",
         "Every page of \"{dir}/in.pdf\" was removed (12 pages); \"{dir}/out.pdf\" is a PDF file without "
         "pages, which most PDF readers will not open.\n",
         std::vector<int>{}},
        {"a repaired input", {"--remove", "5-8", "{dir}/damaged.pdf", "{dir}/out.pdf"}, "", 0, "",
         "The input file was damaged and has been repaired as far as possible, so please check the output file.\n",
         pdftest::withoutPages(12, 5, 8)},
        // The output is written all the same, without the signature.
        {"a signed input", {"--remove", "5-8", "{dir}/signed.pdf", "{dir}/out.pdf"}, "", 0, "",
         "\"{dir}/signed.pdf\" is digitally signed: removing pages breaks the signature, so \"{dir}/out.pdf\" "
         "carries none.\n",
         pdftest::withoutPages(12, 5, 8)},
        {"a non-PDF", {"--remove", "5-8", "{dir}/notes.pdf", "{dir}/out.pdf"}, "", 1, "",
         "Cannot read \"{dir}/notes.pdf\": not a PDF file, or damaged beyond repair.\n", std::nullopt},
        {"a missing input", {"--remove", "5-8", "{dir}/missing.pdf", "{dir}/out.pdf"}, "", 1, "",
         "Cannot read \"{dir}/missing.pdf\": the file does not exist.\n", std::nullopt},
        {"an unwritable output", {"--remove", "5-8", "{in}", "{dir}/no folder/out.pdf"}, "", 1, "",
         "Cannot write \"{dir}/no folder/out.pdf\": the folder \"{dir}/no folder\" does not exist.\n", std::nullopt},
        {"a password from a file",
         {"--remove", "5-8", "--password-file", "{dir}/password.txt", "{dir}/secret.pdf", "{dir}/out.pdf"}, "", 0,
         "", "", pdftest::withoutPages(12, 5, 8), "user pw"},
        {"a password from standard input, with a DOS line end",
         {"--remove", "5-8", "--password-file=-", "{dir}/secret.pdf", "{dir}/out.pdf"}, "user pw\r\nmore\n", 0, "",
         "", pdftest::withoutPages(12, 5, 8), "user pw"},
        {"a wrong password",
         {"--remove", "5-8", "--password-file", "{dir}/wrong.txt", "{dir}/secret.pdf", "{dir}/out.pdf"}, "", 1, "",
         passwordProblem, std::nullopt},
        {"no password", {"--remove", "5-8", "{dir}/secret.pdf", "{dir}/out.pdf"}, "", 1, "",
         passwordProblem.substr(0, passwordProblem.size() - 1) +
             " Give it with --password-file FILE (the password on the file's first line; - reads standard input).\n",
         std::nullopt},
        {"a missing password file",
         {"--remove", "5-8", "--password-file", "{dir}/nothing.txt", "{dir}/secret.pdf", "{dir}/out.pdf"}, "", 1, "",
         "Cannot read the password file \"{dir}/nothing.txt\": No such file or directory.\n", std::nullopt},
        // Bad usage.
        {"a range that is no number", {"--remove", "five", "{in}", "{dir}/out.pdf"}, "", 2, "",
         "page-removal: --remove: in \"five\", \"f\" (character 1) has no place: an item is a page (N, z or rN) "
         "or a range of two (N-M)",
         std::nullopt},
        {"no output file", {"--remove", "5-8", "{in}"}, "", 2, "",
         "page-removal: --remove needs an input and an output file", std::nullopt},
        {"no range", {"{in}", "{dir}/out.pdf", "--remove"}, "", 2, "",
         "page-removal: --remove takes a list of pages, e.g. --remove 5-8 or --remove 6,11,17", std::nullopt},
        {"a password as an argument", {"--remove", "5-8", "--password=user pw", "{dir}/secret.pdf", "{dir}/out.pdf"},
         "", 2, "", "page-removal: unknown option: --password (a password is read from a file: --password-file FILE)",
         std::nullopt},
        {"verbose without remove", {"--verbose", "{in}"}, "", 2, "",
         "page-removal: --verbose goes only with --remove or --keep", std::nullopt},
    };
    // Read once before the first run, so a change made by one row shows in that row's check and
    // cannot become the new reference.
    const std::string inputBytes = pdftest::readBytes(scratch / "in.pdf");
    for (const ScriptCase& example : cases) {
        SCOPED_TRACE(example.name);
        // Without this, the output of an earlier row could pass for this row's, or fail a row that
        // must write none. On the first round there is nothing to delete, which fs::remove does
        // not treat as an error.
        fs::remove(scratch / "out.pdf");
        std::vector<std::string> arguments;
        for (const std::string& argument : example.arguments) {
            arguments.push_back(replaced(replaced(argument, "{in}", dir + "/in.pdf"), "{dir}", dir));
        }
        // A folder of its own for the tool's standard streams keeps them out of scratch, whose
        // entries are compared exactly at the end.
        pdftest::ScratchDir logs;
        pdftest::writeBytes(logs / "stdin", example.standardInput);
        // No display: the removal needs none.
        tool::RunningTool tool{logs.path(), {"DISPLAY="}, arguments, logs / "stdin"};
        // The wait comes before the streams are compared, as they are complete only once the tool
        // has ended.
        EXPECT_EQ(tool.waitForExit(), example.exitStatus) << tool.errors();
        EXPECT_EQ(tool.output(), example.output);
        const std::string expectedErrors = replaced(example.errors, "{dir}", dir);
        if (example.exitStatus == 2) {
            const std::string errors = tool.errors();
            // The first line alone gives a short failure message when the wording differs; the
            // next check then proves that only the hint follows. Without a line break, find
            // returns npos and substr takes the whole text.
            EXPECT_EQ(errors.substr(0, errors.find('\n')), expectedErrors);
            EXPECT_EQ(errors, expectedErrors + "\nTry 'page-removal --help' for more information.\n");
            EXPECT_EQ(errors.find(USAGE_LINE), std::string::npos) << "the whole help again";
            // Matters for the row with "--password=user pw": the complaint may name the option but
            // must not repeat its value.
            EXPECT_EQ(errors.find("user pw"), std::string::npos) << "the password is repeated: " << errors;
        } else {
            EXPECT_EQ(tool.errors(), expectedErrors);
        }
        if (example.outputPages) {
            QPDF output;
            // Keeps qpdf's warnings off the test's own standard error.
            output.setSuppressWarnings(true);
            // processFile throws on a wrong password or an unreadable file. With no document there
            // are no pages to compare, so this ends the whole test and the rows after it do not
            // run.
            ASSERT_NO_THROW(output.processFile((scratch / "out.pdf").c_str(), example.outputPassword));
            std::vector<int> pages;
            for (auto& page : output.getAllPages()) {
                pages.push_back(pdftest::pageNumberOf(page));
            }
            EXPECT_EQ(pages, *example.outputPages);
            // Checks both directions: the output of secret.pdf must stay encrypted, and that of a
            // plain input must not become so.
            EXPECT_EQ(output.isEncrypted(), example.outputPassword != nullptr);
        } else {
            EXPECT_FALSE(fs::exists(scratch / "out.pdf"));
        }
        // Checked for the rows with another input or a failure as well, as in.pdf must come
        // through each of them unchanged.
        EXPECT_EQ(pdftest::readBytes(scratch / "in.pdf"), inputBytes);
    }
    // Nothing but the files made here: no temporary file left behind.
    EXPECT_EQ(scratch.entries(), (std::set<std::string>{"damaged.pdf", "in.pdf", "notes.pdf", "password.txt",
                                                        "secret.pdf", "signed.pdf", "wrong.txt"}));
}

// An output that is the input, by whatever name, is refused before anything
// is read, unless --replace-input asks for it; then the input is replaced as
// any output is.
TEST(ScriptedRemoval, NeverWritesOverTheInputUnasked) {
    pdftest::ScratchDir scratch;
    fs::create_directory(scratch / "links");
    pdftest::writeNumberedPdf(scratch / "in.pdf", 12);
    fs::create_symlink(scratch / "in.pdf", scratch / "links" / "symbolic.pdf");
    fs::create_hard_link(scratch / "in.pdf", scratch / "links" / "hard.pdf");
    const std::string inputBytes = pdftest::readBytes(scratch / "in.pdf");
    // "./in.pdf" and "in.pdf" are read from the working folder, which the
    // tool takes from the test.
    const fs::path workingFolder = fs::current_path();
    // The working folder belongs to the whole test process and is put back only near the end. The
    // checks until then are EXPECT_ ones, which carry on after a failure; a failing ASSERT_ would
    // return early and leave later tests in this folder.
    fs::current_path(scratch.path());
    struct RefusedCase {
        std::string name;
        std::string output;
        // The whole of standard error. Although the exit status is 2, no hint about --help
        // follows, unlike the usage mistakes above.
        std::string refusal;
    };
    const std::string dir = scratch.path().string();
    const std::string inPdf = dir + "/in.pdf";
    const std::string nothingDone = ". Nothing was done: the input is replaced only with --replace-input.\n";
    // The message repeats the output as it was typed and adds the input's path only where the two
    // differ. The hard link is the hardest case: it does not resolve to in.pdf, so comparing
    // resolved paths would miss it, and the files themselves have to be compared.
    const std::vector<RefusedCase> refused = {
        {"the same path", inPdf, "page-removal: The output \"" + inPdf + "\" is the input file" + nothingDone},
        {"./", "./in.pdf",
         "page-removal: The output \"./in.pdf\" is the input file \"" + inPdf + "\" under another name" + nothingDone},
        {"a way through another folder", dir + "/links/../in.pdf",
         "page-removal: The output \"" + dir + "/links/../in.pdf\" is the input file \"" + inPdf +
             "\" under another name" + nothingDone},
        {"a symbolic link", dir + "/links/symbolic.pdf",
         "page-removal: The output \"" + dir + "/links/symbolic.pdf\" is the input file \"" + inPdf +
             "\" under another name" + nothingDone},
        {"a hard link", dir + "/links/hard.pdf",
         "page-removal: The output \"" + dir + "/links/hard.pdf\" is the input file \"" + inPdf +
             "\" under another name" + nothingDone},
    };
    for (const RefusedCase& example : refused) {
        SCOPED_TRACE(example.name);
        pdftest::ScratchDir logs;
        // A password file that is standard input would be read first: it is
        // not, as nothing is read once the output is refused.
        pdftest::writeBytes(logs / "stdin", "a password\n");
        tool::RunningTool tool{logs.path(), {"DISPLAY="},
                               {"--remove", "5-8", "--password-file", "-", inPdf, example.output}, logs / "stdin"};
        EXPECT_EQ(tool.waitForExit(), 2);
        EXPECT_EQ(tool.output(), "");
        EXPECT_EQ(tool.errors(), example.refusal);
        EXPECT_EQ(pdftest::readBytes(scratch / "in.pdf"), inputBytes);
    }

    // Asked for: each way replaces the input, which then has the pages left.
    struct ReplacedCase {
        std::string name;
        std::string input;
        std::string output;
    };
    const std::vector<ReplacedCase> replacedInputs = {
        {"the same relative path", "in.pdf", "in.pdf"},
        {"./", "in.pdf", "./in.pdf"},
        {"a symbolic link, which stays a link to the replaced input", inPdf, dir + "/links/symbolic.pdf"},
    };
    for (const ReplacedCase& example : replacedInputs) {
        SCOPED_TRACE(example.name);
        // Made anew for each round, since the round before left only 8 pages: removing 5-8 from
        // those would leave 4 and fail both the message and the page check.
        pdftest::writeNumberedPdf(scratch / "in.pdf", 12);
        pdftest::ScratchDir logs;
        tool::RunningTool tool{logs.path(), {"DISPLAY="},
                               {"--remove", "5-8", "--replace-input", "--verbose", example.input, example.output}};
        EXPECT_EQ(tool.waitForExit(), 0) << tool.errors();
        // The file name is that of the output argument, so the last round reports "symbolic.pdf"
        // although in.pdf is the file replaced.
        EXPECT_EQ(tool.output(), "Removed 4 pages (5\u20138); \"" + fs::path(example.output).filename().string() +
                                     "\" has 8 pages.\n");
        EXPECT_EQ(tool.errors(), "");
        // Read through in.pdf and not through the output's name, which in the symbolic link round
        // proves that the link's target got the new pages.
        EXPECT_EQ(pdftest::pageNumbers(scratch / "in.pdf"), pdftest::withoutPages(12, 5, 8));
        EXPECT_TRUE(fs::is_symlink(scratch / "links" / "symbolic.pdf"));
    }
    // A hard link is another name of the same bytes: replacing the input
    // puts a new file under its name, and the link keeps the old one.
    pdftest::writeNumberedPdf(scratch / "in.pdf", 12);
    // The rounds above put new files under the name in.pdf, so the old hard link no longer shares
    // its bytes. It has to go first, as create_hard_link fails on a name that exists.
    fs::remove(scratch / "links" / "hard.pdf");
    fs::create_hard_link(scratch / "in.pdf", scratch / "links" / "hard.pdf");
    {
        pdftest::ScratchDir logs;
        // Input and output are two names of one file here. Afterwards in.pdf has pages 1-2 and
        // hard.pdf still all 12; writing into the existing file instead would show 2 pages under
        // both names.
        tool::RunningTool tool{logs.path(), {"DISPLAY="},
                               {"--keep", "1-2", "--replace-input", dir + "/links/hard.pdf", inPdf}};
        EXPECT_EQ(tool.waitForExit(), 0) << tool.errors();
        EXPECT_EQ(pdftest::pageNumbers(scratch / "in.pdf"), pdftest::numbersFromTo(1, 2));
        EXPECT_EQ(pdftest::pageNumbers(scratch / "links" / "hard.pdf"), pdftest::numbersFromTo(1, 12));
    }
    fs::current_path(workingFolder);
    // No temporary file left behind.
    EXPECT_EQ(scratch.entries(), (std::set<std::string>{"in.pdf", "links"}));
}

TEST(ScriptedRemoval, IsInTheHelp) {
    pdftest::ScratchDir logs;
    tool::RunningTool tool{logs.path(), {"DISPLAY="}, {"--help"}};
    EXPECT_EQ(tool.waitForExit(), 0);
    for (const char* option : {"--remove PAGES", "--keep PAGES", "--output-dir DIR", "--verbose",
                               "--password-file FILE", "--replace-input"}) {
        // Looks for each option together with its argument's placeholder, so renaming a
        // placeholder in the help fails here too.
        EXPECT_NE(tool.output().find(option), std::string::npos) << option;
    }
}

}  // namespace
