// Removed pages are really gone: nothing that leads to them, and nothing only
// they used, is left in the output; bookmarks, links, named destinations,
// form fields, the structure tree and page labels of the kept pages still work.

#include <gtest/gtest.h>

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFNumberTreeObjectHelper.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageLabelDocumentHelper.hh>

#include <map>
#include <optional>

#include "engine/PageRange.h"
#include "engine/PageSetRemoval.h"
#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/RichPdf.h"

using namespace pdftest;

namespace {

// Removes the range from a loaded document as removePages does and checks what
// the writer would write: no removed page, nothing that only removed pages
// used. Returns how many objects only the removed pages used.
size_t expectRemovedPagesUnreachable(const fs::path& input, int startPage, int endPage) {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile(input.string().c_str());
    // The handles are taken before the removal because afterwards the document no longer lists the
    // removed pages, though their object ids are still needed for the checks.
    const std::vector<QPDFObjectHandle> pages = document.getAllPages();
    const engine::PageIndexRange range = engine::clampPageRange(startPage, endPage, static_cast<int>(pages.size()));
    // The range counts from 0 and leaves out its end: pages 5 to 8 of ten become begin 4 and end
    // 8, so the kept pages are the indexes 0 to 3 and 8 to 9.
    std::vector<QPDFObjectHandle> removed(pages.begin() + range.begin, pages.begin() + range.end);
    std::vector<QPDFObjectHandle> kept(pages.begin(), pages.begin() + range.begin);
    kept.insert(kept.end(), pages.begin() + range.end, pages.end());

    // What only the removed pages use: what they reach and no kept page does
    // (a kept page's link to a removed page does not count: it is cut).
    ObjectSet removedPages;
    for (auto& page : removed) {
        removedPages.insert(page.getObjGen());
    }
    const ObjectSet fromKept = reachable(kept, true, removedPages);
    ObjectSet onlyRemoved;
    // What removed and kept pages share, such as a common font, is left out of the set, since it
    // has to survive the removal.
    for (const QPDFObjGen& og : reachable(removed, true)) {
        if (!fromKept.count(og)) {
            onlyRemoved.insert(og);
        }
    }

    // The mask needs one mark for each page of the document; the removal throws
    // std::invalid_argument for a mask of another size.
    engine::removePageSetAndReferences(document, engine::pageRangeMask(range, document.getAllPages().size()));

    // The writer starts from the trailer too, so an object not reached from there does not get
    // into the output. This lets the check work on the document in memory, without writing it.
    const ObjectSet written = reachable({document.getTrailer()}, false);
    size_t leaked = 0;
    for (const QPDFObjGen& og : onlyRemoved) {
        leaked += written.count(og);
    }
    EXPECT_EQ(leaked, 0u) << "objects only the removed pages used are still reachable";
    for (auto& page : removed) {
        EXPECT_FALSE(written.count(page.getObjGen())) << "removed page " << page.getObjGen().unparse();
    }
    // Without this half, a removal that emptied the whole document would pass the checks above.
    for (auto& page : kept) {
        EXPECT_TRUE(written.count(page.getObjGen())) << "kept page " << page.getObjGen().unparse();
    }
    // The callers compare this number with a lower bound, because a set with nothing in it could
    // not show a leak.
    return onlyRemoved.size();
}

// The outline as lines "depth|title|target": target is the 0-based index of
// the page a bookmark leads to, or "-" when it leads nowhere.
std::vector<std::string> outline(QPDF& document) {
    // The size is read before the entry goes in, so the first page gets index 0. Looking pages up
    // by object id lets a bookmark's target be matched to its place in the page tree.
    std::map<QPDFObjGen, int> pageIndex;
    for (auto& page : document.getAllPages()) {
        pageIndex.emplace(page.getObjGen(), static_cast<int>(pageIndex.size()));
    }
    std::vector<std::string> lines;
    // A std::function, because the lambda has to call itself by name. Each bookmark is listed
    // before its children, so the lines keep the outline's reading order and the depth tells the
    // nesting.
    std::function<void(std::vector<QPDFOutlineObjectHelper>, int)> walk = [&](auto items, int depth) {
        for (auto& item : items) {
            QPDFObjectHandle page = item.getDestPage();
            std::string target = "-";
            // A bookmark without a page object as its target keeps "-". A target that is a page
            // object but is missing from the page tree gets a text of its own, so a removed page
            // that a bookmark still holds cannot pass for a bookmark that leads nowhere.
            if (page.isIndirect()) {
                auto found = pageIndex.find(page.getObjGen());
                target = found == pageIndex.end() ? "not a page of the document" : std::to_string(found->second);
            }
            lines.push_back(std::to_string(depth) + "|" + item.getTitle() + "|" + target);
            walk(item.getKids(), depth + 1);
        }
    };
    QPDFOutlineDocumentHelper helper(document);
    walk(helper.getTopLevelOutlines(), 0);
    return lines;
}

// The outline expected after removing pages [begin, end): kept targets
// shifted, removed targets gone, titles and places unchanged.
std::vector<std::string> outlineAfterRemoval(const std::vector<std::string>& before, engine::PageIndexRange range) {
    std::vector<std::string> after;
    for (const std::string& line : before) {
        // The search runs from the end because a title may contain a bar itself, while a target
        // does not.
        const size_t bar = line.rfind('|');
        const std::string target = line.substr(bar + 1);
        std::string mapped = target;
        if (target != "-") {
            const int index = std::stoi(target);
            // With pages 5 to 8 removed the range is [4, 8): target 1 stays 1, target 5 becomes
            // "-", and target 8 becomes 8 - 4 = 4.
            mapped = index < range.begin ? target
                     : index < range.end ? "-"
                                         : std::to_string(index - range.size());
        }
        after.push_back(line.substr(0, bar + 1) + mapped);
    }
    return after;
}

// Takes the largest value that still fits, over and over. The table runs downwards and holds the
// subtractive pairs as entries, so 14 gives "x" and then "iv", not "iiii". Zero or less gives an
// empty text.
std::string roman(long long n, bool upper) {
    static const std::pair<int, const char*> parts[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                        {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                        {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                        {1, "i"}};
    std::string text;
    for (auto [value, letters] : parts) {
        for (; n >= value; n -= value) {
            text += letters;
        }
    }
    if (upper) {
        for (char& c : text) {
            // std::toupper is defined only for values of unsigned char and EOF, hence the inner
            // cast.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return text;
}

// The labels of the pages a removal of first..last (from 1) keeps.
std::vector<std::string> labelsWithout(std::vector<std::string> labels, int first, int last) {
    // The first page to go has index first - 1, and last, counted from 1, is already the index
    // after the last one: 5 and 8 erase the indexes 4 to 7. The list is a copy, so callers can
    // reuse theirs for the next range. It must hold at least last labels.
    labels.erase(labels.begin() + (first - 1), labels.begin() + last);
    return labels;
}

// The label a viewer shows for each page.
std::vector<std::string> pageLabels(QPDF& document) {
    QPDFPageLabelDocumentHelper helper(document);
    std::vector<std::string> labels;
    const long long count = static_cast<long long>(document.getAllPages().size());
    for (long long i = 0; i < count; ++i) {
        QPDFObjectHandle label = helper.getLabelForPage(i);
        // No label applies to this page, so it shows its position counted from 1.
        if (label.isNull()) {
            labels.push_back(std::to_string(i + 1));
            continue;
        }
        // Each of the three entries may be absent: without /S the label is the prefix alone,
        // without /St the number is 1, and without /P there is no prefix.
        const std::string style = label.getKey("/S").isName() ? label.getKey("/S").getName() : "";
        const long long n = label.getKey("/St").isInteger() ? label.getKey("/St").getIntValue() : 1;
        std::string text = label.getKey("/P").isString() ? label.getKey("/P").getUTF8Value() : "";
        if (style == "/D") {
            text += std::to_string(n);
        } else if (style == "/r" || style == "/R") {
            text += roman(n, style == "/R");
        } else if (style == "/a" || style == "/A") {
            // The letter repeats once more after every 26 numbers: 1 is a, 26 is z, 27 is aa and
            // 28 is bb. For 28, 27 / 26 + 1 gives two letters and 27 % 26 picks the b. The number
            // must be at least 1.
            text += std::string(static_cast<size_t>((n - 1) / 26 + 1), static_cast<char>((style == "/a" ? 'a' : 'A') + (n - 1) % 26));
        }
        labels.push_back(text);
    }
    return labels;
}

// Gives each test its own freshly written ten-page document and a way to remove a range from it
// and look at the result. The source file stays as it was, so a test can try several ranges in
// turn, each starting from the full document.
class RichDocument : public ::testing::Test {
protected:
    void SetUp() override { writeRichPdf(input); }

    // Removes pages first..last from the document and opens what was written.
    // The output read before is closed first: Windows keeps a file that is
    // open from being replaced.
    QPDF& removeAndOpen(int first, int last) {
        written.reset();
        engine::removePages(input.string(), output.string(), first, last);
        written.emplace();
        written->processFile(output.string().c_str());
        // The reference is to the member, so the next call makes it invalid along with the object
        // handles taken from it. Tests that loop over ranges finish with one result before asking
        // for the next.
        return *written;
    }

    // The order of the members matters: the directory must exist before the two paths are built
    // from it, and the document, declared last, is destroyed first, which closes the output while
    // the directory object still lives.
    ScratchDir dir;
    fs::path input = dir / "rich.pdf";
    fs::path output = dir / "out.pdf";
    std::optional<QPDF> written;
};

TEST_F(RichDocument, NothingOfTheRemovedPagesIsReachable) {
    // The ranges cover the middle, the start, the end, a single page and the whole document.
    for (auto [first, last] : {std::pair{5, 8}, std::pair{1, 2}, std::pair{9, 10}, std::pair{2, 2}, std::pair{1, 10}}) {
        SCOPED_TRACE("pages " + std::to_string(first) + "-" + std::to_string(last));
        EXPECT_GT(expectRemovedPagesUnreachable(input, first, last), 0u);
    }
}

TEST_F(RichDocument, OutputHoldsOnlyTheKeptPagesAndWhatTheyUse) {
    engine::removePages(input.string(), output.string(), 5, 8);

    EXPECT_EQ(pageNumbers(output), (std::vector<int>{1, 2, 3, 4, 9, 10}));
    EXPECT_EQ(pageObjectsInFile(output), 6);
    QPDF document;
    document.processFile(output.string().c_str());
    EXPECT_FALSE(document.anyWarnings());
    std::set<long long> owners;
    // This goes through the objects of the file itself rather than walking from the trailer, so an
    // object that was written but that nothing refers to would be found too.
    for (auto& object : document.getAllObjects()) {
        // A stream carries the owner mark in its dictionary, not on the stream object itself.
        QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
        if (dict.isDictionary() && dict.getKey("/TestOwnerPage").isInteger()) {
            owners.insert(dict.getKey("/TestOwnerPage").getIntValue());
        }
    }
    EXPECT_EQ(owners, (std::set<long long>{1, 2, 3, 4, 9, 10}));
    EXPECT_TRUE(document.getRoot().getKey("/Metadata").isStream());
    EXPECT_FALSE(document.getRoot().hasKey("/OpenAction")) << "it led to page 7";
}

TEST_F(RichDocument, BookmarksKeepTheirPlacesAndLeadToTheSamePages) {
    for (auto [first, last] : {std::pair{5, 8}, std::pair{1, 2}, std::pair{2, 9}}) {
        SCOPED_TRACE("pages " + std::to_string(first) + "-" + std::to_string(last));
        QPDF before;
        before.processFile(input.string().c_str());
        // The expected outline is computed from the source's own outline, so this holds for
        // bookmarks of any shape; the 10 is the page count of the source.
        EXPECT_EQ(outline(removeAndOpen(first, last)),
                  outlineAfterRemoval(outline(before), engine::clampPageRange(first, last, 10)));
    }
    // The expectation itself, spelled out once.
    QPDF& after = removeAndOpen(5, 8);
    // Nine led to index 8 and leads to 4 once four pages before it are gone. Seven loses its
    // target but must stay in the outline, because Nine hangs below it.
    EXPECT_EQ(outline(after), (std::vector<std::string>{"0|Front|0", "1|Two|1", "1|Six|-", "0|Seven|-", "1|Nine|4",
                                                         "1|Eight|-", "0|Nowhere|-"}));
}

TEST_F(RichDocument, LinksToRemovedPagesLeaveTheKeptPages) {
    QPDF& document = removeAndOpen(5, 8);
    QPDFObjectHandle pageTwo = document.getAllPages().at(1);
    QPDFObjectHandle annots = pageTwo.getKey("/Annots");
    ASSERT_TRUE(annots.isArray());
    ASSERT_EQ(annots.getArrayNItems(), 1) << "only the link to page 9 stays";
    // The link's action /A holds the destination /D, an array whose first item is the page.
    QPDFObjectHandle target = annots.getArrayItem(0).getKey("/A").getKey("/D").getArrayItem(0);
    EXPECT_EQ(pageNumberOf(target), 9);
    // The number alone would also match a stray copy of page 9. The target has to be the very
    // object in the page tree, at index 4 after pages 1 to 4.
    EXPECT_TRUE(target.isSameObjectAs(document.getAllPages().at(4)));
}

TEST_F(RichDocument, NamedDestinationsToRemovedPagesAreDropped) {
    QPDF& document = removeAndOpen(5, 8);
    // A PDF can keep named destinations in two places, and both are checked: the name tree under
    // /Names, with strings as keys, and the older /Dests dictionary in the catalog, with names as
    // keys. The tree's entry here wraps its array in a dictionary under /D, while the older one is
    // the plain array.
    QPDFNameTreeObjectHelper tree(document.getRoot().getKey("/Names").getKey("/Dests"), document);
    std::map<std::string, QPDFObjectHandle> names = tree.getAsMap();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(pageNumberOf(names.at("chap9").getKey("/D").getArrayItem(0)), 9);
    QPDFObjectHandle dests = document.getRoot().getKey("/Dests");
    EXPECT_EQ(dests.getKeys(), std::set<std::string>{"/nine"});
    EXPECT_EQ(pageNumberOf(dests.getKey("/nine").getArrayItem(0)), 9);
}

TEST_F(RichDocument, FieldsLeaveWithTheirLastWidget) {
    QPDF& document = removeAndOpen(5, 8);
    QPDFAcroFormDocumentHelper form(document);
    std::set<std::string> fields;
    for (auto& field : form.getFormFields()) {
        fields.insert(field.getFullyQualifiedName());
    }
    EXPECT_EQ(fields, (std::set<std::string>{"kept", "split"}));
    // The field "split" has widgets on pages 5 and 9. Losing the one on page 5 must leave the
    // field with its other widget rather than take it out of the form.
    std::map<std::string, std::vector<int>> widgetPages;
    for (auto& page : QPDFPageDocumentHelper(document).getAllPages()) {
        for (auto& widget : form.getWidgetAnnotationsForPage(page)) {
            widgetPages[form.getFieldForAnnotation(widget).getFullyQualifiedName()].push_back(
                pageNumberOf(page.getObjectHandle()));
        }
    }
    EXPECT_EQ(widgetPages, (std::map<std::string, std::vector<int>>{{"kept", {1}}, {"split", {9}}}));
    // The array is also counted directly, so an entry that the form helper passes over would still
    // be noticed.
    EXPECT_EQ(document.getRoot().getKey("/AcroForm").getKey("/Fields").getArrayNItems(), 2);
}

TEST_F(RichDocument, StructureTreeKeepsOnlyTheKeptPages) {
    QPDF& document = removeAndOpen(5, 8);
    QPDFObjectHandle structRoot = document.getRoot().getKey("/StructTreeRoot");
    QPDFObjectHandle documentElement = structRoot.getKey("/K").getArrayItem(0);
    std::vector<std::string> elements;
    for (auto& element : documentElement.getKey("/K").getArrayAsVector()) {
        elements.push_back(element.getKey("/S").getName() + " " + std::to_string(pageNumberOf(element.getKey("/Pg"))));
        // The way up has to match the way down: an element kept in /K must still name this parent
        // in /P.
        EXPECT_TRUE(element.getKey("/P").isSameObjectAs(documentElement));
    }
    EXPECT_EQ(elements, (std::vector<std::string>{"/P 1", "/P 2", "/P 3", "/P 4", "/P 9", "/P 10", "/Link 2"}))
        << "the links to pages 7 and chap7 and the link on page 6 are gone, the one to page 9 stays";

    std::set<long long> parentKeys;
    // The keys are the numbers that the kept pages and the link refer to, so they stay as they
    // were and leave gaps where entries went; closing the gaps would break those references.
    for (auto& [key, value] : QPDFNumberTreeObjectHelper(structRoot.getKey("/ParentTree"), document).getAsMap()) {
        parentKeys.insert(key);
    }
    // Pages 1-4 are 0-3, pages 9 and 10 are 8 and 9; the kept link is 11.
    EXPECT_EQ(parentKeys, (std::set<long long>{0, 1, 2, 3, 8, 9, 11}));
    std::set<std::string> ids;
    for (auto& [key, value] : QPDFNameTreeObjectHelper(structRoot.getKey("/IDTree"), document).getAsMap()) {
        ids.insert(key);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"p1", "p2", "p3", "p4", "p9", "p10"}));
}

TEST_F(RichDocument, ArticleThreadsLoseTheBeadsOfRemovedPages) {
    QPDF& document = removeAndOpen(5, 8);
    QPDFObjectHandle threads = document.getRoot().getKey("/Threads");
    ASSERT_EQ(threads.getArrayNItems(), 1) << "Aside had its only bead on page 7";
    QPDFObjectHandle story = threads.getArrayItem(0);
    EXPECT_EQ(story.getKey("/I").getKey("/Title").getUTF8Value(), "Story");
    std::vector<int> ring;
    QPDFObjectHandle bead = story.getKey("/F");
    // Two beads remain, and four steps go round them twice, which shows that the ring closes on
    // itself again instead of ending or passing through a removed bead. The /V check makes sure
    // that the backward links were joined as well as the /N ones.
    for (int i = 0; i < 4; ++i, bead = bead.getKey("/N")) {
        ring.push_back(pageNumberOf(bead.getKey("/P")));
        EXPECT_TRUE(bead.getKey("/N").getKey("/V").isSameObjectAs(bead));
    }
    EXPECT_EQ(ring, (std::vector<int>{4, 9, 4, 9}));
    // The first bead has to point back to its thread.
    EXPECT_TRUE(story.getKey("/F").getKey("/T").isSameObjectAs(story));
}

TEST_F(RichDocument, KeptPagesKeepTheirLabels) {
    QPDF before;
    before.processFile(input.string().c_str());
    const std::vector<std::string> labelsBefore = pageLabels(before);
    ASSERT_EQ(labelsBefore, (std::vector<std::string>{"i", "ii", "iii", "1", "2", "3", "4", "5", "6", "7"}));
    // The ranges cut the label sections in different ways: inside one, across the border, at the
    // first page of the second section, and a whole section. Removing 2 to 5 must leave i, 3, 4,
    // 5, 6, 7, so the second section can no longer start at 1.
    for (auto [first, last] : {std::pair{5, 8}, std::pair{1, 1}, std::pair{2, 5}, std::pair{3, 4}, std::pair{10, 10},
                               std::pair{4, 4}, std::pair{1, 3}}) {
        SCOPED_TRACE("pages " + std::to_string(first) + "-" + std::to_string(last));
        EXPECT_EQ(pageLabels(removeAndOpen(first, last)), labelsWithout(labelsBefore, first, last));
    }
}

TEST(ReferencePruning, LabelsWithPrefixStartAndNoRangeForTheFirstPages) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    {
        QPDF document;
        document.emptyPDF();
        addNumberedPages(document, 8);
        // Pages 1-2 have no range (plain numbers), then A-3, A-4, ..., then b, c.
        document.getRoot().replaceKey(
            "/PageLabels", QPDFObjectHandle::parse("<< /Nums [2 << /S /D /P (A-) /St 3 >> 6 << /S /a /St 2 >> ] >>"));
        // The document is written and closed within this block, before the file is opened again
        // for reading.
        writeDocument(document, input);
    }
    QPDF before;
    before.processFile(input.string().c_str());
    const std::vector<std::string> labelsBefore = pageLabels(before);
    // The source shows 1, 2, A-3, A-4, A-5, A-6, b, c. Removing page 1 must leave a first page
    // labelled 2, although its position alone would now give 1; removing 2 to 4 must leave 1, A-5,
    // A-6, b, c.
    for (auto [first, last] : {std::pair{1, 1}, std::pair{2, 4}, std::pair{5, 7}}) {
        engine::removePages(input.string(), output.string(), first, last);
        QPDF after;
        after.processFile(output.string().c_str());
        EXPECT_EQ(pageLabels(after), labelsWithout(labelsBefore, first, last)) << "pages " << first << "-" << last;
    }
}

// The manuals Debian's bash-doc ships: outlines, named destinations and links.
class RealDocument : public ::testing::TestWithParam<const char*> {};

TEST_P(RealDocument, RemovedPagesAreGoneAndBookmarksStillWork) {
    const fs::path input = GetParam();
    if (!fs::exists(input)) {
        GTEST_SKIP() << input << " is missing (Debian package bash-doc)";
    }
    ScratchDir dir;
    const fs::path output = dir / "out.pdf";
    QPDF before;
    before.processFile(input.string().c_str());
    const int pageCount = static_cast<int>(before.getAllPages().size());
    // About three eighths of the pages go, starting a quarter of the way in. With 100 pages that
    // is 25 to 62, so 38 pages, with kept pages on both sides.
    const int first = pageCount / 4;
    const int last = pageCount / 4 + pageCount * 3 / 8;
    const engine::PageIndexRange range = engine::clampPageRange(first, last, pageCount);
    const std::vector<std::string> outlineBefore = outline(before);  // bash.pdf has none, bashref.pdf has many

    // More objects than pages must belong to the removed part alone, so the check covers more than
    // the page objects. It works on a document loaded for itself and leaves the input file as it
    // is for the removal that follows.
    EXPECT_GT(expectRemovedPagesUnreachable(input, first, last), static_cast<size_t>(range.size()));

    engine::removePages(input.string(), output.string(), first, last);
    EXPECT_EQ(pageObjectsInFile(output), pageCount - range.size());
    // The bound is looser than the share of pages removed, since what the kept pages share with
    // them, such as fonts, has to stay.
    EXPECT_LT(fs::file_size(output), fs::file_size(input) * 3 / 4);
    QPDF after;
    after.processFile(output.string().c_str());
    EXPECT_EQ(outline(after), outlineAfterRemoval(outlineBefore, range));
}

INSTANTIATE_TEST_SUITE_P(BashDoc, RealDocument,
                         ::testing::Values("/usr/share/doc/bash/bash.pdf", "/usr/share/doc/bash/bashref.pdf"),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

}  // namespace
