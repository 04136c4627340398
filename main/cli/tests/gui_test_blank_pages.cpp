// Blank pages through the real program, run without a display as a script
// runs it: a labelled set of pages (blank ones as scanners and producers make
// them, and pages with little on them) through --list-blank and --remove
// blank, and the removed pages kept aside with --removed-to.
#include "engine/tests/support/PdfTestSupport.h"
#include "tests/support/LabelledBlankPages.h"
#include "tests/support/ToolProcess.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace labelled_blank_pages;

struct ToolRun {
    std::optional<int> status;
    std::string output;
    std::string errors;
};

ToolRun runTool(const fs::path& logs, const std::vector<std::string>& arguments) {
    tool::RunningTool tool{logs, {"DISPLAY="}, arguments};
    ToolRun run;
    run.status = tool.waitForExit(std::chrono::seconds(120));
    run.output = tool.output();
    run.errors = tool.errors();
    return run;
}

class BlankPages : public ::testing::Test {
protected:
    void SetUp() override { writeLabelledSet(scratch / "set.pdf", pages); }

    pdftest::ScratchDir scratch;
    pdftest::ScratchDir logs;
    const std::vector<LabelledPage> pages = labelledPages();
};

TEST_F(BlankPages, TheLabelledSetIsListedExactly) {
    const ToolRun run = runTool(logs.path(), {"--list-blank", "--verbose", (scratch / "set.pdf").string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    // How each page was judged, with its case's name, for whoever reads a failure.
    std::string judged;
    std::istringstream lines(run.errors);
    std::string line;
    for (std::size_t index = 0; std::getline(lines, line) && index < pages.size(); ++index) {
        judged += line + "  <- " + pages[index].name + (pages[index].blank ? " (blank)" : " (content)") + "\n";
    }
    EXPECT_EQ(run.output, expectedList(pages) + "\n") << judged;
}

TEST_F(BlankPages, RemoveBlankTakesThemAwayAndRemovedToKeepsThemInOrder) {
    const ToolRun run = runTool(logs.path(), {"--remove", "blank", "--removed-to", (scratch / "removed.pdf").string(),
                                          (scratch / "set.pdf").string(), (scratch / "out.pdf").string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> kept;
    std::vector<std::string> removed;
    for (const LabelledPage& page : pages) {
        (page.blank ? removed : kept).push_back(page.name);
    }
    EXPECT_EQ(caseNames(scratch / "out.pdf"), kept);
    EXPECT_EQ(caseNames(scratch / "removed.pdf"), removed);

    // blank among other items, and with --keep: every page but the blank
    // ones and the first goes.
    const ToolRun keep = runTool(logs.path(), {"--keep", "1,blank", "--removed-to=" + (scratch / "gone.pdf").string(),
                                           (scratch / "set.pdf").string(), (scratch / "kept.pdf").string()});
    ASSERT_EQ(keep.status, 0) << keep.errors;
    std::vector<std::string> keptByKeep;
    std::vector<std::string> goneByKeep;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        (pages[index].blank || index == 0 ? keptByKeep : goneByKeep).push_back(pages[index].name);
    }
    EXPECT_EQ(caseNames(scratch / "kept.pdf"), keptByKeep);
    EXPECT_EQ(caseNames(scratch / "gone.pdf"), goneByKeep);
}

TEST_F(BlankPages, AStricterThresholdCallsMorePagesBlankAndNoneIsEmpty) {
    // At 1 % a page of one word, a note or a signature is blank too; the
    // page of text and the scans of text and the photo are not.
    const ToolRun loose = runTool(logs.path(), {"--list-blank", "--blank-threshold", "1%", (scratch / "set.pdf").string()});
    ASSERT_EQ(loose.status, 0) << loose.errors;
    std::vector<bool> mask;
    for (const LabelledPage& page : pages) {
        mask.push_back(page.blank || (page.name != "page of text" && page.name != "photo" &&
                                      page.name != "scanned page of text"));
    }
    std::vector<LabelledPage> looseExpected = pages;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        looseExpected[index].blank = mask[index];
    }
    EXPECT_EQ(loose.output, expectedList(looseExpected) + "\n");

    // A document without a blank page: nothing at all on standard output.
    pdftest::writeNumberedPdf(scratch / "numbered.pdf", 5);
    const ToolRun none = runTool(logs.path(), {"--list-blank", (scratch / "numbered.pdf").string()});
    EXPECT_EQ(none.status, 0) << none.errors;
    EXPECT_EQ(none.output, "");
}

// With the removed pages' file failing, while it is written or before,
// neither file changes and no temporary file stays behind.
TEST_F(BlankPages, AFailingRemovedToLeavesBothFilesAsTheyWere) {
    const fs::path input = scratch / "set.pdf";
    const fs::path output = scratch / "out.pdf";
    const fs::path removed = scratch / "removed.pdf";
    struct Case {
        std::string name;
        std::vector<std::string> shellSetUp;  // run before the tool, in the same shell
        std::string removedTo;
    };
    const std::vector<Case> cases = {
        // The file size limit stops the writing of the removed pages (their
        // scans are larger than it) in the middle.
        {"the removed pages cannot be written", {"ulimit -f 200", "trap '' XFSZ"}, removed.string()},
        {"the removed pages' folder is missing", {}, (scratch / "missing" / "removed.pdf").string()},
        {"the removed pages' file is a folder", {}, (scratch / "a folder").string()},
    };
    fs::create_directory(scratch / "a folder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pdftest::writeBytes(output, "the output as it was\n");
        pdftest::writeBytes(removed, "the removed pages as they were\n");
        std::string script;
        for (const std::string& step : c.shellSetUp) {
            script += step + "; ";
        }
        script += "exec \"$0\" \"$@\"";
        test_process::Options options{.arguments = {"/bin/sh", "-c", script, PAGE_REMOVAL_BINARY, "--remove", "blank",
                                                    "--removed-to", c.removedTo, input.string(), output.string()},
                                      .environment = {"DISPLAY="},
                                      .output = test_process::Stream::file(logs / "out"),
                                      .errors = test_process::Stream::file(logs / "err")};
        auto process = test_process::Process::start(options);
        ASSERT_TRUE(process);
        EXPECT_EQ(process->waitForExit(std::chrono::seconds(120)), 1) << tool::fileText(logs / "err");
        EXPECT_NE(tool::fileText(logs / "err"), "");
        EXPECT_EQ(tool::fileText(output), "the output as it was\n");
        EXPECT_EQ(tool::fileText(removed), "the removed pages as they were\n");
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"a folder", "out.pdf", "removed.pdf", "set.pdf"}));
    }
}

TEST_F(BlankPages, RemovedToNeverNamesTheInputOrTheOutput) {
    const fs::path input = scratch / "set.pdf";
    const fs::path output = scratch / "out.pdf";
    fs::create_symlink(input, scratch / "link.pdf");
    const std::string before = tool::fileText(input);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--remove", "blank", "--removed-to", input.string(), input.string(), output.string()},
          {"--remove", "blank", "--removed-to", (scratch / "link.pdf").string(), input.string(), output.string()},
          {"--remove", "blank", "--replace-input", "--removed-to", input.string(), input.string(), input.string()},
          {"--remove", "blank", "--removed-to", output.string(), input.string(), output.string()}}) {
        SCOPED_TRACE(arguments[3]);
        const ToolRun run = runTool(logs.path(), arguments);
        EXPECT_EQ(run.status, 2) << run.errors;
        // It says which file it would have been, by any of its names.
        EXPECT_TRUE(run.errors.find("the input file") != std::string::npos ||
                    run.errors.find("the output file") != std::string::npos)
            << run.errors;
        EXPECT_EQ(tool::fileText(input), before);
        EXPECT_FALSE(fs::exists(output));
    }
}

}  // namespace
