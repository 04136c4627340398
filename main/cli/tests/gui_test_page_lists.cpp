// Page lists on the real binary: what --remove LIST and --keep LIST take from
// a 12-page document, read back from the output, with the warnings of a list
// that takes no page or every page; the message and exit status of each
// malformed list; and the pages the PDF library's own tool keeps for the same
// list (qpdf --empty --pages IN LIST -- OUT), which are the pages --keep
// keeps, save where the reading differs on purpose.
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/ProcessTestSupport.h"
#include "tests/support/ToolProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int PAGE_COUNT = 12;

// How qpdf reads the list: the same pages, refusing it, or other pages.
enum class Qpdf { agrees, refuses, selects };

struct ListCase {
    std::string list;
    std::set<int> named;  // the pages --remove removes and --keep keeps
    Qpdf qpdf = Qpdf::agrees;
    std::set<int> qpdfPages = {};  // Qpdf::selects: what qpdf keeps instead
};

std::set<int> pagesFromTo(int first, int last) {
    std::set<int> pages;
    for (int page = first; page <= last; ++page) {
        pages.insert(page);
    }
    return pages;
}

const std::vector<ListCase>& listCases() {
    static const std::vector<ListCase> cases = {
        // The forms --remove took before lists.
        {"5", {5}},
        {"5-8", {5, 6, 7, 8}},
        {"12", {12}},
        // In those forms 0 stands before the first page, as in the window;
        // qpdf has no page 0.
        {"0-3", {1, 2, 3}, Qpdf::refuses},
        {"0", {}, Qpdf::refuses},
        // What people ask for.
        {"6,11,17", {6, 11}, Qpdf::refuses},
        {"6,11", {6, 11}},
        {"z", {12}},
        {"r1", {12}},
        {"r3-z", {10, 11, 12}},
        {"1-z:even", {2, 4, 6, 8, 10, 12}},
        {"1-z:odd", {1, 3, 5, 7, 9, 11}},
        {"8-5", {5, 6, 7, 8}},
        {"z-1", pagesFromTo(1, PAGE_COUNT)},
        {"1-3,r2-z", {1, 2, 3, 11, 12}},
        {"2,2,7-9,8", {2, 7, 8, 9}},
        // ":odd" and ":even" count the positions in the whole list.
        {"2-z:even", {3, 5, 7, 9, 11}},
        {"1-3,5-8:even", {2, 5, 7}},
        {"12-1:even", {1, 3, 5, 7, 9, 11}},
        // Pages past the end are cut away; qpdf refuses them.
        {"10-99", {10, 11, 12}, Qpdf::refuses},
        {"13", {}, Qpdf::refuses},
        {"r20-3", {1, 2, 3}, Qpdf::refuses},
        {"99999999999", {}, Qpdf::refuses},
        // qpdf reads a number beyond 32 bits modulo 2^32.
        {"4294967297", {}, Qpdf::selects, {1}},
        // Blanks around items are taken; qpdf refuses them.
        {"1, 3 - 5", {1, 3, 4, 5}, Qpdf::refuses},
    };
    return cases;
}

struct ToolRun {
    std::optional<int> exitStatus;
    std::string output;
    std::string errors;
};

ToolRun runTool(const std::vector<std::string>& arguments) {
    pdftest::ScratchDir logs;
    tool::RunningTool tool{logs.path(), {"DISPLAY="}, arguments};
    ToolRun run;
    run.exitStatus = tool.waitForExit();
    run.output = tool.output();
    run.errors = tool.errors();
    return run;
}

std::set<int> pagesOf(const fs::path& pdf) {
    const std::vector<int> numbers = pdftest::pageNumbers(pdf);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "the pages keep their order";
    return {numbers.begin(), numbers.end()};
}

std::set<int> allBut(const std::set<int>& pages) {
    std::set<int> rest;
    for (int page = 1; page <= PAGE_COUNT; ++page) {
        if (pages.count(page) == 0) {
            rest.insert(page);
        }
    }
    return rest;
}

class PageLists : public ::testing::Test {
protected:
    void SetUp() override {
        pdftest::writeNumberedPdf(input, PAGE_COUNT);
        inputBytes = pdftest::readBytes(input);
    }

    // The warning on a removal of `removed` pages from the 12.
    std::string warningFor(const std::set<int>& removed) const {
        if (removed.empty()) {
            return "No page of \"" + input.string() + "\" was removed (it has 12 pages): the page list takes none "
                   "of them; \"" + output.string() + "\" is a copy of it.\n";
        }
        if (removed.size() == PAGE_COUNT) {
            return "Every page of \"" + input.string() + "\" was removed (12 pages); \"" + output.string() +
                   "\" is a PDF file without pages, which most PDF readers will not open.\n";
        }
        return "";
    }

    pdftest::ScratchDir scratch;
    const fs::path input = scratch / "in.pdf";
    const fs::path output = scratch / "out.pdf";
    std::string inputBytes;
};

TEST_F(PageLists, RemoveAndKeepThePagesTheListNames) {
    for (const ListCase& example : listCases()) {
        for (const bool keep : {false, true}) {
            const std::string option = keep ? "--keep" : "--remove";
            SCOPED_TRACE(option + " " + example.list);
            fs::remove(output);
            const ToolRun run = runTool({option, example.list, input.string(), output.string()});
            EXPECT_EQ(run.exitStatus, 0) << run.errors;
            EXPECT_EQ(run.output, "");
            const std::set<int> removed = keep ? allBut(example.named) : example.named;
            EXPECT_EQ(run.errors, warningFor(removed));
            ASSERT_TRUE(fs::exists(output));
            EXPECT_EQ(pagesOf(output), allBut(removed));
        }
    }
    EXPECT_EQ(pdftest::readBytes(input), inputBytes);
}

TEST_F(PageLists, MalformedListsAreNamedAndTouchNoFile) {
    const std::string noPlace = " has no place: an item is a page (N, z or rN) or a range of two (N-M)";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--remove", "6,,17"},
         "--remove: the page list has an empty item (character 3): nothing between two commas"},
        {{"--remove", "6,11,"},
         "--remove: the page list has an empty item (character 6): nothing after the last comma"},
        {{"--remove="}, "--remove: the page list is empty"},
        {{"--remove", "5-"}, "--remove: in \"5-\", a page is missing after the dash"},
        {{"--remove", "1,r"},
         "--remove: in \"r\", \"r\" is not followed at once by a number (r1 is the last page, r2 the one before it)"},
        {{"--remove", "1,2,five"}, "--remove: in \"five\", \"f\" (character 5)" + noPlace},
        {{"--remove", "1-2-3"}, "--remove: in \"1-2-3\", \"-\" (character 4)" + noPlace},
        {{"--remove", "3-0"},
         "--remove: in \"3-0\", there is no page 0: pages are counted from 1, and r1 is the last page"},
        {{"--keep", "r0"},
         "--keep: in \"r0\", there is no page r0: pages are counted from 1, and r1 is the last page"},
        {{"--keep", "1-z:evens"}, "--keep: in \"1-z:evens\", only \"odd\" or \"even\" may follow the colon"},
        {{"--remove", "1-3:odd,7"},
         "--remove: in \"1-3:odd\", \":odd\" is not at the end of the list: it may only close the list, and then "
         "takes every other page of all the pages the list names"},
    };
    for (const auto& [options, message] : cases) {
        SCOPED_TRACE(::testing::PrintToString(options));
        std::vector<std::string> arguments = options;
        arguments.push_back(input.string());
        arguments.push_back(output.string());
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), "page-removal: " + message);
        EXPECT_EQ(run.errors, "page-removal: " + message + "\nTry 'page-removal --help' for more information.\n");
        EXPECT_FALSE(fs::exists(output));
    }
    EXPECT_EQ(pdftest::readBytes(input), inputBytes);
}

// What qpdf keeps for the list, or nothing when it refuses the list.
std::optional<std::set<int>> qpdfKeeps(const fs::path& input, const std::string& list, const fs::path& output) {
    fs::remove(output);
    const auto exitStatus =
        pdftest::runTool({"qpdf", "--empty", "--pages", input.string(), list, "--", output.string()});
    if (!exitStatus) {
        throw std::runtime_error("qpdf is missing (Debian package qpdf, scripts/setup.sh --test)");
    }
    // 3: done, with warnings.
    if (*exitStatus != 0 && *exitStatus != 3) {
        return std::nullopt;
    }
    const std::vector<int> numbers = pdftest::pageNumbers(output);
    return std::set<int>(numbers.begin(), numbers.end());
}

TEST_F(PageLists, KeepKeepsWhatQpdfKeepsSaveTheDeliberateDifferences) {
    const fs::path qpdfOutput = scratch / "qpdf.pdf";
    for (const ListCase& example : listCases()) {
        SCOPED_TRACE(example.list);
        const std::optional<std::set<int>> kept = qpdfKeeps(input, example.list, qpdfOutput);
        switch (example.qpdf) {
        case Qpdf::agrees:
            ASSERT_TRUE(kept.has_value()) << "qpdf refuses it";
            EXPECT_EQ(*kept, example.named);
            break;
        case Qpdf::refuses:
            EXPECT_FALSE(kept.has_value()) << "qpdf takes it";
            break;
        case Qpdf::selects:
            ASSERT_TRUE(kept.has_value()) << "qpdf refuses it";
            EXPECT_EQ(*kept, example.qpdfPages);
            EXPECT_NE(*kept, example.named);
            break;
        }
    }
}

}  // namespace
