// Removing any set of pages in one pass leaves the document exactly as
// removing the same pages one at a time with QPDF::removePage, from the last
// one down, does (both written with a static ID give the same bytes); with the
// references cut, the written document holds the kept pages, in order, and
// nothing that only the removed ones used.

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageLabelDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>

#include "engine/PageSetRemoval.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/RichPdf.h"

using namespace pdftest;

namespace {

// Which pages (counted from 1) of a document of `count` pages go.
struct PageSet {
    const char* name;
    std::function<bool(int page, int count)> removes;
};

std::vector<bool> maskOf(const PageSet& set, int count) {
    std::vector<bool> removed(static_cast<size_t>(count));
    for (int page = 1; page <= count; ++page) {
        removed[static_cast<size_t>(page - 1)] = set.removes(page, count);
    }
    return removed;
}

int pageCountOf(const fs::path& path) {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile(path.string().c_str());
    return static_cast<int>(document.getAllPages().size());
}

// Removes the marked pages of the file's document, either one at a time from
// the last one down or in one step, and returns the written bytes.
std::string removeAndWrite(const fs::path& input, const std::vector<bool>& removed, bool oneStep,
                           const fs::path& output) {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile(input.string().c_str());
    if (oneStep) {
        engine::removePageSet(document, removed);
    } else {
        for (size_t index = removed.size(); index-- > 0;) {
            if (removed[index]) {
                document.removePage(document.getAllPages().at(index));
            }
        }
    }
    writeDocument(document, output);
    return readBytes(output);
}

struct Fixture {
    const char* name;
    std::function<void(const fs::path&)> make;
};

const Fixture fixtures[] = {
    {"Flat", [](const fs::path& path) { writeNumberedPdf(path, 30); }},
    {"NestedWithInheritance", [](const fs::path& path) { writeNumberedPdf(path, 30, {.fanout = 3}); }},
    {"DeeplyNested", [](const fs::path& path) { writeNumberedPdf(path, 30, {.fanout = 2}); }},
    {"ObjectStreams",
     [](const fs::path& path) {
         writeNumberedPdf(path, 30, {.fanout = 4},
                          [](QPDFWriter& writer) { writer.setObjectStreamMode(qpdf_o_generate); });
     }},
    {"BashManual",
     [](const fs::path& path) {
         const fs::path source = "/usr/share/doc/bash/bash.pdf";
         if (!fs::exists(source)) {
             GTEST_SKIP() << source << " is missing (Debian package bash-doc)";
         }
         fs::copy_file(source, path);
     }},
};

const PageSet pageSets[] = {
    {"Gaps", [](int page, int count) { return page == 2 || page == 5 || page == 6 || page == 9 || page == count - 1; }},
    {"EveryOther", [](int page, int) { return page % 2 == 1; }},
    {"FirstAndLast", [](int page, int count) { return page == 1 || page == count; }},
    {"AllButTheSeventh", [](int page, int) { return page != 7; }},
    {"Contiguous", [](int page, int) { return page >= 5 && page <= 8; }},
    {"All", [](int, int) { return true; }},
    {"None", [](int, int) { return false; }},
};

// Test parameters print as their names.
void PrintTo(const Fixture& fixture, std::ostream* out) {
    *out << fixture.name;
}
void PrintTo(const PageSet& set, std::ostream* out) {
    *out << set.name;
}

using FixtureAndSet = std::tuple<Fixture, PageSet>;

class OneStepSetRemoval : public ::testing::TestWithParam<FixtureAndSet> {
protected:
    void SetUp() override { std::get<0>(GetParam()).make(input); }

    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
};

TEST_P(OneStepSetRemoval, GivesTheBytesOfOneAtATimeRemoval) {
    const std::vector<bool> removed = maskOf(std::get<1>(GetParam()), pageCountOf(input));
    const std::string oneAtATime = removeAndWrite(input, removed, false, dir / "a.pdf");
    const std::string oneStep = removeAndWrite(input, removed, true, dir / "b.pdf");
    EXPECT_EQ(oneStep.size(), oneAtATime.size());
    EXPECT_TRUE(oneStep == oneAtATime) << "outputs differ";
}

INSTANTIATE_TEST_SUITE_P(Sets, OneStepSetRemoval,
                         ::testing::Combine(::testing::ValuesIn(fixtures), ::testing::ValuesIn(pageSets)),
                         [](const ::testing::TestParamInfo<FixtureAndSet>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(PageSetRemoval, AMaskOfAnotherSizeLeavesTheDocumentAlone) {
    ScratchDir dir;
    writeNumberedPdf(dir / "in.pdf", 5);
    for (size_t size : {0, 4, 6}) {
        QPDF document;
        document.processFile((dir / "in.pdf").string().c_str());
        const std::vector<bool> removed(size, true);
        EXPECT_THROW(engine::removePageSet(document, removed), std::invalid_argument) << size << " marks";
        EXPECT_THROW(engine::removePageSetAndReferences(document, removed), std::invalid_argument) << size << " marks";
        writeDocument(document, dir / "out.pdf");
        EXPECT_EQ(pageNumbers(dir / "out.pdf"), numbersFromTo(1, 5));
    }
}

// The pages that objects reachable from the trailer belong to (RichPdf.h
// marks what belongs to one page alone with /TestOwnerPage).
std::set<long long> ownersReachable(QPDF& document) {
    std::set<long long> owners;
    for (const QPDFObjGen& og : reachable({document.getTrailer()}, false)) {
        QPDFObjectHandle object = document.getObjectByObjGen(og);
        QPDFObjectHandle dictionary = object.isStream() ? object.getDict() : object;
        if (dictionary.isDictionary() && dictionary.getKey("/TestOwnerPage").isInteger()) {
            owners.insert(dictionary.getKey("/TestOwnerPage").getIntValue());
        }
    }
    return owners;
}

// The page label of each page, as the library works it out for that page.
std::vector<std::string> pageLabels(QPDF& document) {
    QPDFPageLabelDocumentHelper labels(document);
    std::vector<std::string> result;
    for (size_t index = 0; index < document.getAllPages().size(); ++index) {
        result.push_back(labels.getLabelForPage(static_cast<long long>(index)).unparse());
    }
    return result;
}

TEST(PageSetRemoval, WithReferencesKeepsOnlyTheKeptPagesAndWhatTheyUse) {
    ScratchDir dir;
    writeRichPdf(dir / "in.pdf");
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile((dir / "in.pdf").string().c_str());
    const std::vector<std::string> labelsBefore = pageLabels(document);
    ASSERT_EQ(ownersReachable(document), (std::set<long long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // Pages 2, 5, 6 and 9: links, bookmarks, named destinations, a field of
    // its own (6) and one shared with a kept page (5 and 9), thread beads.
    const std::vector<bool> removed = {false, true, false, false, true, true, false, false, true, false};
    engine::removePageSetAndReferences(document, removed);
    writeDocument(document, dir / "out.pdf");

    const std::vector<int> kept = {1, 3, 4, 7, 8, 10};
    EXPECT_EQ(pageNumbers(dir / "out.pdf"), kept);
    QPDF written;
    written.processFile((dir / "out.pdf").string().c_str());
    EXPECT_EQ(ownersReachable(written), (std::set<long long>(kept.begin(), kept.end())));
    std::vector<std::string> labelsOfKept;
    for (int page : kept) {
        labelsOfKept.push_back(labelsBefore[static_cast<size_t>(page - 1)]);
    }
    EXPECT_EQ(pageLabels(written), labelsOfKept);
}

}  // namespace
