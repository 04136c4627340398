// The texts the tool shows after a removal, for the failures that real
// removals on real files produce.
#include "engine/PageCount.h"
#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "messages/RemovalMessages.h"
#include "messages/SignatureMessages.h"

#include <gtest/gtest.h>

#include <qpdf/QPDFWriter.hh>

#include <cctype>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using pdftest::ScratchDir;
namespace fs = std::filesystem;

// The message for whatever removePagesWithReport throws; fails the test when
// it throws nothing.
std::string messageForFailedRemoval(const fs::path& input, const fs::path& output) {
    try {
        // The range is fixed at 5 to 8, which exists in the ten-page inputs made below, so the
        // selection gives no cause for a failure. No password is passed either, which the
        // PasswordProtected case relies on.
        engine::removePagesWithReport(input.string(), output.string(), engine::PageSelection::pageRange(5, 8));
    } catch (...) {
        return messages::removalErrorMessage(std::current_exception(), input.string(), output.string());
    }
    // ADD_FAILURE records the failure without leaving the function, so the empty text returned
    // next reaches the caller's comparison as well.
    ADD_FAILURE() << "removing pages from " << input << " into " << output << " did not fail";
    return {};
}

// One way for a removal to fail: how to set it up on disk, and the message it must lead to. The
// paths are known only once the test has its scratch folder, hence a function for the files and
// marks in the expected text.
struct FailureCase {
    // Becomes the end of the test's name through the generator passed to INSTANTIATE_TEST_SUITE_P,
    // so it must be unique and made of letters, digits or underscores.
    std::string name;
    // Makes the files in the folder and returns input and output.
    std::function<std::pair<fs::path, fs::path>(const fs::path& folder)> prepare;
    // The expected message; "{in}" and "{out}" stand for the two paths,
    // "{outdir}" for the output's folder.
    std::string expected;
};

std::string withPaths(std::string text, const fs::path& input, const fs::path& output) {
    // The closing brace belongs to the mark, so "{out}" does not match the beginning of
    // "{outdir}".
    const std::pair<std::string, fs::path> marks[] = {
        {"{in}", input}, {"{outdir}", output.parent_path()}, {"{out}", output}};
    for (const auto& [mark, path] : marks) {
        // Searches from the start after each replacement, so a mark may occur more than once. It
        // ends only because the path put in does not contain the mark itself.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, mark.size(), path.string());
        }
    }
    return text;
}

class RemovalErrorMessages : public ::testing::TestWithParam<FailureCase> {};

// Prepares the files, runs a real removal on them and compares the whole message, so that both the
// path and the reason have to be right. The scratch folder is declared first, as prepare puts its
// files there and the removal reads them afterwards.
TEST_P(RemovalErrorMessages, NameTheFileAndTheReasonInPlainWords) {
    ScratchDir scratch;
    const auto [input, output] = GetParam().prepare(scratch.path());
    EXPECT_EQ(messageForFailedRemoval(input, output), withPaths(GetParam().expected, input, output));
}

// Makes a good input, so that a removal from it can fail only because of the output. The space in
// "in put.pdf" also shows that a path with spaces appears unchanged between the quotes.
std::pair<fs::path, fs::path> numberedInput(const fs::path& folder, const std::string& outputName) {
    pdftest::writeNumberedPdf(folder / "in put.pdf", 10);
    return {folder / "in put.pdf", folder / outputName};
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RemovalErrorMessages,
    ::testing::Values(
        FailureCase{"MissingInput",
                    [](const fs::path& folder) {
                        // Creates neither file: the input's absence is the failure wanted.
                        return std::pair{folder / "gone.pdf", folder / "out.pdf"};
                    },
                    "Cannot read \"{in}\": the file does not exist."},
        FailureCase{"InputIsAFolder",
                    [](const fs::path& folder) {
                        fs::create_directory(folder / "folder.pdf");
                        return std::pair{folder / "folder.pdf", folder / "out.pdf"};
                    },
                    "Cannot read \"{in}\": it is a folder, not a file."},
        FailureCase{"NotAPdf",
                    [](const fs::path& folder) {
                        pdftest::writeBytes(folder / "notes.pdf", "These are notes, not a PDF.\n");
                        return std::pair{folder / "notes.pdf", folder / "out.pdf"};
                    },
                    "Cannot read \"{in}\": not a PDF file, or damaged beyond repair."},
        FailureCase{"PasswordProtected",
                    [](const fs::path& folder) {
                        // The first string is the password needed to open the file, the second the
                        // owner's. An empty first one would let the file open without asking, and
                        // the removal would not fail.
                        pdftest::writeNumberedPdf(folder / "secret.pdf", 10, {}, [](QPDFWriter& writer) {
                            writer.setR6EncryptionParameters("open sesame", "owner", true, true, true, true, true,
                                                             true, qpdf_r3p_full, true);
                        });
                        return std::pair{folder / "secret.pdf", folder / "out.pdf"};
                    },
                    "\"{in}\" needs a password, and the password was missing or wrong."},
        FailureCase{"OutputFolderMissing",
                    [](const fs::path& folder) { return numberedInput(folder, "no such folder/out.pdf"); },
                    "Cannot write \"{out}\": the folder \"{outdir}\" does not exist."},
        FailureCase{"OutputIsAFolder",
                    [](const fs::path& folder) {
                        // The folder takes the very name the output should get, so the place to
                        // write exists but cannot become a file.
                        fs::create_directory(folder / "out.pdf");
                        return numberedInput(folder, "out.pdf");
                    },
                    "Cannot write \"{out}\": it is a folder."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Covers exceptions with no wording of their own. The text of a std::exception is repeated after
// the colon, with a full stop added; a thrown int carries no text, so the message says the reason
// is unknown. Both name the input and leave the output out.
TEST(RemovalErrorMessage, ForAnyOtherFailureNamesTheInputAndRepeatsTheReason) {
    const auto failure = std::make_exception_ptr(std::runtime_error("the disk caught fire"));
    EXPECT_EQ(messages::removalErrorMessage(failure, "/tmp/a.pdf", "/tmp/b.pdf"),
              "Removing pages from \"/tmp/a.pdf\" failed: the disk caught fire.");
    EXPECT_EQ(messages::removalErrorMessage(std::make_exception_ptr(42), "/tmp/a.pdf", "/tmp/b.pdf"),
              "Removing pages from \"/tmp/a.pdf\" failed for an unknown reason.");
}

// Windows keeps a file that another program holds open (a PDF viewer showing
// it) from being replaced; test_output_file_windows.cpp makes the failure.
TEST(RemovalErrorMessage, AnOutputHeldByAnotherProgramSaysSo) {
    const auto failure = std::make_exception_ptr(sys::OutputWriteError(
        "C:/out.pdf", sys::OutputWriteError::Problem::fileInUse, std::make_error_code(std::errc::device_or_resource_busy)));
    EXPECT_EQ(messages::removalErrorMessage(failure, "C:/in.pdf", "C:/out.pdf"),
              "Cannot write \"C:/out.pdf\": another program has it open and keeps it from being replaced; close it "
              "there and try again.");
}

// Real removals from a 120-page document into "out.pdf", and what "Done!"
// says about each.
TEST(RemovalDoneMessage, SaysHowManyPagesWentAndHowManyTheOutputHas) {
    // One input serves all the cases, as each removal writes to out.pdf and leaves in.pdf with its
    // 120 pages. The output is replaced by the next case, so it has to be examined within the same
    // pass of the loop.
    ScratchDir scratch;
    pdftest::writeNumberedPdf(scratch / "in.pdf", 120);
    struct Case {
        int startPage;
        int endPage;
        std::string expected;
    };
    // Ranges are cut to the document before they are counted: -3 to 2 becomes 1 to 2, and 118 to
    // 500 becomes 118 to 120, which is 3 pages and leaves 117. A range wholly outside, or one that
    // runs backwards such as 8 to 5, removes nothing and still produces an output.
    const Case cases[] = {
        {5, 8, "Done!\n\nRemoved 4 pages (5\u20138); \"out.pdf\" has 116 pages."},
        {7, 7, "Done!\n\nRemoved 1 page (7); \"out.pdf\" has 119 pages."},
        {-3, 2, "Done!\n\nRemoved 2 pages (1\u20132); \"out.pdf\" has 118 pages."},
        {118, 500, "Done!\n\nRemoved 3 pages (118\u2013120); \"out.pdf\" has 117 pages."},
        {2, 120, "Done!\n\nRemoved 119 pages (2\u2013120); \"out.pdf\" has 1 page."},
        {1, 120,
         "Done!\n\nRemoved 120 pages (1\u2013120); \"out.pdf\" has 0 pages.\n\nThe output has no pages, which most PDF "
         "readers will not open."},
        {130, 140, "Done!\n\nNo page was removed: the document has 120 pages; \"out.pdf\" is a copy of it."},
        {8, 5, "Done!\n\nNo page was removed: the document has 120 pages; \"out.pdf\" is a copy of it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startPage) + " to " + std::to_string(c.endPage));
        const std::string output = (scratch / "out.pdf").string();
        const engine::RemovalReport report =
            engine::removePagesWithReport((scratch / "in.pdf").string(), output,
                                          engine::PageSelection::pageRange(c.startPage, c.endPage));
        // The full path goes in, yet the expected text has just "out.pdf": the summary shows the
        // file name alone, unlike the error messages, which show the whole path.
        EXPECT_EQ(messages::removalDoneMessage(report, output), c.expected);
        // Reads the written file back, so the count told to the user is checked against the real
        // pages and not just the report: for 5 to 8, 120 - 4 = 116.
        const int expectedPages = 120 - report.pagesRemoved;
        EXPECT_EQ(static_cast<int>(pdftest::pageNumbers(output).size()), expectedPages);
    }
}

TEST(RemovalDoneMessage, AsksToCheckTheOutputWhenTheInputHadToBeRepaired) {
    ScratchDir scratch;
    pdftest::writeRepairableDamagedPdf(scratch / "in.pdf", 10);
    const std::string output = (scratch / "out.pdf").string();
    const engine::RemovalReport report =
        engine::removePagesWithReport((scratch / "in.pdf").string(), output, engine::PageSelection::pageRange(5, 8));
    // Makes sure first that the repair kept the right pages: 10 less 5 to 8 leaves these six.
    // Without it a repair that lost pages would show up only as a puzzling difference in the text.
    ASSERT_EQ(pdftest::pageNumbers(scratch / "out.pdf"), (std::vector<int>{1, 2, 3, 4, 9, 10}));
    EXPECT_EQ(messages::removalDoneMessage(report, output),
              "Done!\n\nRemoved 4 pages (5\u20138); \"out.pdf\" has 6 pages.\n\nThe input file was damaged and has "
              "been repaired as far as possible, so please check the output file.");
}

// The line beside "Remove" for an input that cannot be read, from real
// readings of the page count.
TEST(ShortReadFailureReason, SaysInAFewWordsWhyTheInputCannotBeRead) {
    ScratchDir scratch;
    pdftest::writeBytes(scratch / "notes.pdf", "These are notes, not a PDF.\n");
    fs::create_directory(scratch / "folder.pdf");
    const std::pair<std::string, std::string> cases[] = {
        {"notes.pdf", "Not a PDF file, or damaged beyond repair"},
        {"missing.pdf", "The file does not exist"},
        {"folder.pdf", "It is a folder, not a file"},
    };
    for (const auto& [file, expected] : cases) {
        const engine::PageCountReading reading = engine::readPageCount((scratch / file).string(), nullptr);
        // ASSERT stops the test here, because the failure read on the next line means something
        // only when the outcome is failed.
        ASSERT_EQ(reading.outcome, engine::PageCountReading::Outcome::failed) << file;
        EXPECT_EQ(messages::shortReadFailureReason(reading.failure), expected) << file;
    }
}

// One failure, one wording: the window's line beside "Remove" says what its
// error message and the command line say, for real files that cannot be read.
TEST(ShortReadFailureReason, IsWhatTheErrorMessageSays) {
    ScratchDir scratch;
    pdftest::writeBytes(scratch / "notes.pdf", "These are notes, not a PDF.\n");
    // Unlike notes.pdf this one begins with a PDF header, but no objects or pages follow, so it
    // checks that a file which merely starts like a PDF gets the same wording in both places.
    pdftest::writeBytes(scratch / "cut short.pdf", "%PDF-1.7\nThis file lost everything after its first line.\n");
    fs::create_directory(scratch / "folder.pdf");
    pdftest::writeNumberedPdf(scratch / "secret.pdf", 3, {}, [](QPDFWriter& writer) {
        writer.setR6EncryptionParameters("open sesame", "owner", true, true, true, true, true, true, qpdf_r3p_full,
                                         true);
    });
    // "missing.pdf" is deliberately not created above. The other four exist, and each fails to
    // open for its own reason.
    for (const char* file : {"notes.pdf", "cut short.pdf", "missing.pdf", "folder.pdf", "secret.pdf"}) {
        SCOPED_TRACE(file);
        const std::string input = (scratch / file).string();
        const engine::PageCountReading reading = engine::readPageCount(input, nullptr);
        ASSERT_NE(reading.outcome, engine::PageCountReading::Outcome::counted);
        // An encrypted file is an outcome of its own, not a failed one, so its words come from the
        // constant shown beside "Remove" rather than from the failure.
        std::string words = reading.outcome == engine::PageCountReading::Outcome::passwordNeeded
                                ? std::string(messages::NEEDS_PASSWORD_TEXT)
                                : messages::shortReadFailureReason(reading.failure);
        // Guards the two steps that follow: front() needs at least one character, and an empty
        // text would be found in any message, so the final check would prove nothing.
        ASSERT_FALSE(words.empty());
        // The short reason opens a line with a capital, while the error message has the same words
        // in the middle of a sentence: "Not a PDF file" has to be looked for as "not a PDF file".
        // The cast matters because tolower is undefined for negative char values.
        words.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(words.front())));
        std::string error;
        try {
            engine::removePagesWithReport(input, (scratch / "out.pdf").string(), engine::PageSelection::pageRange(1, 1));
        } catch (...) {
            error = messages::removalErrorMessage(std::current_exception(), input, (scratch / "out.pdf").string());
        }
        // Also catches a removal that throws nothing: error then stays empty, and words, known not
        // to be empty, cannot be found in it.
        EXPECT_NE(error.find(words), std::string::npos) << "\"" << words << "\" is not in: " << error;
    }
}

TEST(RemovalPreview, TellsTheClampedRangeOrWhyNothingIsRemoved) {
    struct Case {
        int pageCount;
        int startPage;
        int endPage;
        std::string expected;
    };
    // The range is cut to the document before singular or plural is chosen, so 120 to 200 of 120
    // reads "page 120". A range wholly outside is quoted as it was typed, -5 to 0 included, since
    // pages start at 1. For 8 to 5 both pages exist, and the order is given as the reason.
    const Case cases[] = {
        {120, 5, 8, "Removes pages 5\u20138 of 120"},
        {120, 9, 9, "Removes page 9 of 120"},
        {120, -2, 3, "Removes pages 1\u20133 of 120"},
        {120, 115, 140, "Removes pages 115\u2013120 of 120"},
        {120, 120, 200, "Removes page 120 of 120"},
        {120, 130, 140, "Pages 130\u2013140 are not in this 120-page document"},
        {120, 121, 121, "Page 121 is not in this 120-page document"},
        {120, -5, 0, "Pages -5\u20130 are not in this 120-page document"},
        {120, 8, 5, "Removes no page: 8 comes after 5"},
        {0, 1, 1, "Page 1 is not in this 0-page document"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messages::removalPreview(c.pageCount, c.startPage, c.endPage), c.expected)
            << c.pageCount << " pages, " << c.startPage << " to " << c.endPage;
    }
}

TEST(MarkedPagesPreview, NamesTheMarkedPagesAsAList) {
    struct Case {
        std::vector<std::pair<int, int>> runs;
        std::string expected;
    };
    // Each pair is a run with both ends included, so {3, 3} is a single page. Six runs are still
    // listed in full; with seven, the text names the first four and the last and gives the total
    // instead: six single pages and the 8 pages from 13 to 20 make 14.
    const Case cases[] = {
        {{}, "No page is marked: nothing will be removed"},
        {{{3, 3}}, "Removes page 3 of 196"},
        {{{5, 8}}, "Removes pages 5\u20138 of 196"},
        {{{3, 3}, {12, 12}}, "Removes pages 3 and 12 of 196"},
        {{{3, 3}, {5, 8}, {12, 12}}, "Removes pages 3, 5\u20138 and 12 of 196"},
        {{{1, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}, {12, 196}}, "Removes pages 1\u20132, 4, 6, 8, 10 and 12\u2013196 of 196"},
        {{{1, 1}, {3, 3}, {5, 5}, {7, 7}, {9, 9}, {11, 11}, {13, 20}},
         "Removes 14 pages of 196: 1, 3, 5, 7, \u2026, 13\u201320"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so no marks carry over from the one before; with no runs it
        // stays empty and leads to the text for nothing marked.
        engine::PageRuns marked;
        for (const auto& [first, last] : c.runs) {
            marked.set(first, last, true);
        }
        EXPECT_EQ(messages::markedPagesPreview(196, marked), c.expected);
    }
}

}  // namespace

// The window's note is exactly 30 characters long, so one more letter fails the limit below.
// size() counts bytes, which equals characters here because the note is plain ASCII.
TEST(SignedInput, BothFrontEndsSayTheOutputCarriesNoSignature) {
    EXPECT_EQ(messages::signedInputWarning("in.pdf", "out/in.pdf"),
              "\"in.pdf\" is digitally signed: removing pages breaks the signature, so \"out/in.pdf\" carries none.");
    // The window has room for one line of 30 characters below what Remove does.
    EXPECT_LE(std::string(messages::SIGNED_INPUT_NOTE).size(), 30u);
}
