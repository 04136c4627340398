// The one-step range removal leaves the page tree exactly as removing the same
// pages one at a time with QPDF::removePage does (both written with a static
// ID give the same bytes), and removePages, which also cuts what still leads to
// the removed pages, keeps the same pages, in the same order, with the same
// content and inherited attributes, and no removed page.

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <climits>

#include "engine/PageRange.h"
#include "engine/PageSetRemoval.h"
#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"

using namespace pdftest;

namespace {

TEST(ClampPageRange, CountsFromOneAndKeepsInsideTheDocument) {
    auto range = engine::clampPageRange(5, 8, 10);
    EXPECT_EQ(range.begin, 4);
    EXPECT_EQ(range.end, 8);
    EXPECT_EQ(range.size(), 4);
    range = engine::clampPageRange(-3, 100, 10);
    EXPECT_EQ(range.begin, 0);
    EXPECT_EQ(range.end, 10);
    EXPECT_TRUE(engine::clampPageRange(8, 5, 10).empty());
    EXPECT_TRUE(engine::clampPageRange(11, 12, 10).empty());
    EXPECT_TRUE(engine::clampPageRange(1, 1, 0).empty());
    EXPECT_EQ(engine::clampPageRange(INT_MIN, INT_MAX, 3).size(), 3);
    EXPECT_EQ(engine::clampPageRange(INT_MAX, INT_MAX, 3).size(), 0);
}

// Removes the clamped range from the file's document, either one page at a
// time from the last one down (as QPDF::removePage offers it) or in one step,
// and returns the written bytes.
std::string removeAndWrite(const fs::path& input, int startPage, int endPage, bool oneStep,
                           const fs::path& output) {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile(input.string().c_str());
    const int pageCount = static_cast<int>(document.getAllPages().size());
    if (oneStep) {
        engine::removePageSet(document, engine::pageRangeMask(engine::clampPageRange(startPage, endPage, pageCount),
                                                             static_cast<size_t>(pageCount)));
    } else {
        const int first = std::max(startPage, 1);
        const int last = std::min(endPage, pageCount);
        for (int page = last; page >= first; --page) {
            document.removePage(document.getAllPages().at(static_cast<size_t>(page - 1)));
        }
    }
    writeDocument(document, output);
    return readBytes(output);
}

// Copies a document Debian's bash-doc ships; skips the test when it is missing.
void copyShippedDocument(const fs::path& source, const fs::path& path) {
    if (!fs::exists(source)) {
        GTEST_SKIP() << source << " is missing (Debian package bash-doc)";
    }
    fs::copy_file(source, path);
}

struct Fixture {
    const char* name;
    std::function<void(const fs::path&)> make;
};

using FixtureAndRange = std::tuple<Fixture, std::pair<int, int>>;

std::string testName(const ::testing::TestParamInfo<FixtureAndRange>& info) {
    const auto& range = std::get<1>(info.param);
    auto number = [](int n) { return n < 0 ? "minus" + std::to_string(-n) : std::to_string(n); };
    return std::string(std::get<0>(info.param).name) + "_" + number(range.first) + "_to_" + number(range.second);
}

// A test on the fixture's document, made as in.pdf in a scratch folder; a
// fixture that skips the test skips it before its body runs.
class RemovalFromFixture : public ::testing::TestWithParam<FixtureAndRange> {
protected:
    void SetUp() override { std::get<0>(GetParam()).make(input); }

    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const std::pair<int, int>& range = std::get<1>(GetParam());
};

class OneStepRemoval : public RemovalFromFixture {};

TEST_P(OneStepRemoval, GivesTheBytesOfOneAtATimeRemoval) {
    const std::string oneAtATime = removeAndWrite(input, range.first, range.second, false, dir / "a.pdf");
    const std::string oneStep = removeAndWrite(input, range.first, range.second, true, dir / "b.pdf");
    EXPECT_EQ(oneStep.size(), oneAtATime.size());
    EXPECT_TRUE(oneStep == oneAtATime) << "outputs differ";
}

const Fixture fixtures[] = {
    {"Flat", [](const fs::path& path) { writeNumberedPdf(path, 30); }},
    {"NestedWithInheritance", [](const fs::path& path) { writeNumberedPdf(path, 30, {.fanout = 3}); }},
    {"DeeplyNested", [](const fs::path& path) { writeNumberedPdf(path, 30, {.fanout = 2}); }},
    {"ObjectStreams",
     [](const fs::path& path) {
         writeNumberedPdf(path, 30, {.fanout = 4},
                          [](QPDFWriter& writer) { writer.setObjectStreamMode(qpdf_o_generate); });
     }},
    {"BashManual", [](const fs::path& path) { copyShippedDocument("/usr/share/doc/bash/bash.pdf", path); }},
};

INSTANTIATE_TEST_SUITE_P(
    Ranges, OneStepRemoval,
    ::testing::Combine(::testing::ValuesIn(fixtures),
                       ::testing::Values(std::pair{5, 8}, std::pair{1, 1}, std::pair{30, 30}, std::pair{-3, 2},
                                         std::pair{12, 100}, std::pair{1, 30}, std::pair{8, 5}, std::pair{31, 40},
                                         std::pair{2, 29})),
    testName);

// A page as a viewer sees it: its content and the attributes it has or
// inherits, with indirect objects written out (object numbers differ between
// two files).
std::string describe(QPDFObjectHandle object, int depth) {
    if (depth > 8) {
        return "...";
    }
    if (object.isStream()) {
        auto data = object.getRawStreamData();
        return "stream" + describe(object.getDict(), depth + 1) +
               std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    if (object.isDictionary()) {
        std::string text = "<<";
        for (auto& [key, value] : object.getDictAsMap()) {
            if (key != "/Parent" && key != "/P" && key != "/Annots") {
                text += key + " " + describe(value, depth + 1) + " ";
            }
        }
        return text + ">>";
    }
    if (object.isArray()) {
        std::string text = "[";
        for (auto& item : object.getArrayAsVector()) {
            text += describe(item, depth + 1) + " ";
        }
        return text + "]";
    }
    return object.unparse();
}

std::vector<std::string> describePages(const fs::path& path) {
    QPDF document;
    document.processFile(path.string().c_str());
    std::vector<std::string> pages;
    for (auto& page : document.getAllPages()) {
        QPDFPageObjectHelper helper(page);
        std::string text = describe(page, 0);
        for (const char* key : {"/MediaBox", "/CropBox", "/Rotate", "/Resources"}) {
            text += std::string(" ") + key + " " + describe(helper.getAttribute(key, false), 0);
        }
        pages.push_back(text);
    }
    return pages;
}

// The page objects reachable from the trailer: what a PDF tool can bring back.
int reachablePageObjects(const fs::path& path) {
    QPDF document;
    document.processFile(path.string().c_str());
    int count = 0;
    for (const QPDFObjGen& og : reachable({document.getTrailer()}, false)) {
        if (document.getObjectByObjGen(og).isPageObject()) {
            ++count;
        }
    }
    return count;
}

class RemovePagesComparedToOneAtATime : public RemovalFromFixture {};

TEST_P(RemovePagesComparedToOneAtATime, SamePagesAndNoRemovedOne) {
    removeAndWrite(input, range.first, range.second, false, dir / "one-at-a-time.pdf");
    engine::removePages(input.string(), (dir / "out.pdf").string(), range.first, range.second);

    EXPECT_EQ(describePages(dir / "out.pdf"), describePages(dir / "one-at-a-time.pdf"));
    QPDF document;
    document.processFile(input.string().c_str());
    const int pageCount = static_cast<int>(document.getAllPages().size());
    EXPECT_EQ(reachablePageObjects(dir / "out.pdf"),
              pageCount - engine::clampPageRange(range.first, range.second, pageCount).size());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RemovePagesComparedToOneAtATime,
    ::testing::Combine(::testing::Values(fixtures[1], fixtures[3], fixtures[4],
                                         Fixture{"BashReference",
                                                 [](const fs::path& path) {
                                                     copyShippedDocument("/usr/share/doc/bash/bashref.pdf", path);
                                                 }}),
                       ::testing::Values(std::pair{5, 8}, std::pair{1, 1}, std::pair{-3, 2}, std::pair{12, 100},
                                         std::pair{8, 5}, std::pair{2, 29})),
    testName);

}  // namespace
