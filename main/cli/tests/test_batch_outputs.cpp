// Where a removal from many files writes each result, on real files: under
// the input's name in the output folder, never over an input, never over the
// result of an earlier input.
#include "cli/BatchOutputs.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "system/Utf8Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Refusal = cli::PlannedOutput::Refusal;

struct Expected {
    std::string outputFile;  // relative to the scratch folder; empty: none
    Refusal refusal;
    std::size_t other = 0;
};

void expectPlan(const std::vector<cli::PlannedOutput>& plan, const std::vector<Expected>& expected,
                const fs::path& scratch) {
    ASSERT_EQ(plan.size(), expected.size());
    for (std::size_t index = 0; index < plan.size(); ++index) {
        SCOPED_TRACE("input " + std::to_string(index));
        // Compared as paths, which Windows may spell with either separator.
        EXPECT_EQ(sys::pathFromUtf8(plan[index].outputFile),
                  expected[index].outputFile.empty() ? fs::path() : scratch / sys::pathFromUtf8(expected[index].outputFile));
        EXPECT_EQ(plan[index].refusal, expected[index].refusal);
        if (expected[index].refusal == Refusal::isAnInput || expected[index].refusal == Refusal::nameTaken) {
            EXPECT_EQ(plan[index].other, expected[index].other);
        }
    }
}

TEST(BatchOutputs, AreNamedAfterTheInputsInTheFolder) {
    pdftest::ScratchDir scratch;
    fs::create_directories(scratch / "in");
    fs::create_directories(scratch / "out");
    pdftest::writeBytes(scratch / "in/a.pdf", "a");
    pdftest::writeBytes(scratch / "in/r\xC3\xA9sum\xC3\xA9.pdf", "b");
    // An output left from an earlier run is replaced, like any output.
    pdftest::writeBytes(scratch / "out/a.pdf", "old result");
    const std::string in = (scratch / "in").string();
    const auto plan = cli::planBatchOutputs({in + "/a.pdf", in + "/r\xC3\xA9sum\xC3\xA9.pdf", in + "/missing.pdf"},
                                       (scratch / "out").string());
    expectPlan(plan,
               {{"out/a.pdf", Refusal::none},
                {"out/r\xC3\xA9sum\xC3\xA9.pdf", Refusal::none},
                {"out/missing.pdf", Refusal::none}},
               scratch.path());
}

TEST(BatchOutputs, NeverReplaceAnInput) {
    pdftest::ScratchDir scratch;
    fs::create_directories(scratch / "in");
    fs::create_directories(scratch / "out");
    pdftest::writeBytes(scratch / "in/a.pdf", "a");
    pdftest::writeBytes(scratch / "in/b.pdf", "b");
    pdftest::writeBytes(scratch / "in/c.pdf", "c");
    pdftest::writeBytes(scratch / "in/d.pdf", "d");
    // out/b.pdf is in/a.pdf under another name; out/c.pdf leads to in/d.pdf.
    fs::create_hard_link(scratch / "in/a.pdf", scratch / "out/b.pdf");
    fs::create_symlink(scratch / "in/d.pdf", scratch / "out/c.pdf");
    const std::string in = (scratch / "in").string();
    const std::vector<std::string> inputs = {in + "/a.pdf", in + "/b.pdf", in + "/c.pdf", in + "/d.pdf"};

    // Into the inputs' own folder: each output is its input.
    expectPlan(cli::planBatchOutputs(inputs, in),
               {{"in/a.pdf", Refusal::isAnInput, 0},
                {"in/b.pdf", Refusal::isAnInput, 1},
                {"in/c.pdf", Refusal::isAnInput, 2},
                {"in/d.pdf", Refusal::isAnInput, 3}},
               scratch.path());
    // Into another folder where a link leads to an input.
    expectPlan(cli::planBatchOutputs(inputs, (scratch / "out").string()),
               {{"out/a.pdf", Refusal::none},
                {"out/b.pdf", Refusal::isAnInput, 0},
                {"out/c.pdf", Refusal::isAnInput, 3},
                {"out/d.pdf", Refusal::none}},
               scratch.path());
}

TEST(BatchOutputs, GoToTheFirstOfInputsWithTheSameName) {
    pdftest::ScratchDir scratch;
    fs::create_directories(scratch / "one");
    fs::create_directories(scratch / "two");
    fs::create_directories(scratch / "out");
    pdftest::writeBytes(scratch / "one/x.pdf", "1");
    pdftest::writeBytes(scratch / "two/x.pdf", "2");
    const std::string one = (scratch / "one").string();
    const std::string two = (scratch / "two").string();
    // The same name, the same file given twice, a name no file has yet.
    expectPlan(cli::planBatchOutputs({one + "/x.pdf", two + "/x.pdf", one + "/./x.pdf", one + "/new.pdf",
                                 two + "/new.pdf"},
                                (scratch / "out").string()),
               {{"out/x.pdf", Refusal::none},
                {"out/x.pdf", Refusal::nameTaken, 0},
                {"out/x.pdf", Refusal::nameTaken, 0},
                {"out/new.pdf", Refusal::none},
                {"out/new.pdf", Refusal::nameTaken, 3}},
               scratch.path());
    // An output that is an input is refused as such even when its name is
    // taken too: in two/, x.pdf of one/ would replace two/x.pdf.
    expectPlan(cli::planBatchOutputs({one + "/x.pdf", two + "/x.pdf"}, two),
               {{"two/x.pdf", Refusal::isAnInput, 1}, {"two/x.pdf", Refusal::isAnInput, 1}}, scratch.path());
}

TEST(BatchOutputs, NeedAFileNameToTake) {
    pdftest::ScratchDir scratch;
    const std::string folder = scratch.path().string();
    expectPlan(cli::planBatchOutputs({folder + "/", folder + "/..", ".", "a.pdf"}, folder),
               {{"", Refusal::noFileName}, {"", Refusal::noFileName}, {"", Refusal::noFileName},
                {"a.pdf", Refusal::none}},
               scratch.path());
}

}  // namespace
