// Page lists: what each list names in a 12-page document, what is wrong with a
// malformed one and where, the window's numeric range, and the same lists
// given to the PDF library's command-line tool (qpdf --pages) on a real
// 12-page file: the pages it selects are the pages the list names, except
// where this reading differs on purpose (PageList.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/PageList.h"
#include "engine/PageRange.h"
#include "engine/PageSelection.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/ProcessTestSupport.h"

using namespace pdftest;

namespace {

// Two tables of page lists drive most of this code, and each is read twice: once against PageList
// itself and once against the qpdf tool on a numbered file of the same length. The tables are
// written for exactly twelve pages, so "z" and "r1" are page 12, "r12" is page 1 and 13 is the
// first page outside; another length here means working out the entries again. The remaining tests
// cover other lengths, blank pages, numeric ranges and marked pages.
constexpr int pageCount = 12;

// How qpdf reads a list: as here, refusing it, or selecting other pages.
enum class Qpdf { agrees, refuses, selects };

// An entry with only a list and its pages expects qpdf to agree. Pages here count from 1, whereas
// PageList::resolve gives indices from 0, so comparisons go through pagesNamed.
struct ValidCase {
    const char* list;
    std::set<int> pages;  // counted from 1
    Qpdf qpdf = Qpdf::agrees;
    std::set<int> qpdfPages = {};  // Qpdf::selects: what qpdf selects instead
};

std::set<int> allPages() {
    const std::vector<int> numbers = numbersFromTo(1, pageCount);
    return {numbers.begin(), numbers.end()};
}

// The modifiers pick by place in the list as written, not by page number. "3,1-2:odd" runs 3, 1,
// 2, and places one and three are pages 3 and 2. Pages outside the document drop out before the
// counting: "21-1:odd" starts at 12 and gives 12, 10, 8 and so on, where counting from 21 would
// have given the odd pages.
const std::vector<ValidCase>& validCases() {
    static const std::vector<ValidCase> cases = {
        {"5", {5}},
        {"5-8", {5, 6, 7, 8}},
        {"8-5", {5, 6, 7, 8}},
        {"5-5", {5}},
        {"z", {12}},
        {"r1", {12}},
        {"r2", {11}},
        {"r12", {1}},
        {"r3-z", {10, 11, 12}},
        {"z-r3", {10, 11, 12}},
        {"r11-r12", {1, 2}},
        {"1-z", allPages()},
        {"z-1", allPages()},
        {"1,3,5", {1, 3, 5}},
        {"9,2,r4", {2, 9}},
        {"1,1,1", {1}},
        {"007", {7}},
        {"1-z:odd", {1, 3, 5, 7, 9, 11}},
        {"1-z:even", {2, 4, 6, 8, 10, 12}},
        {"z-1:odd", {2, 4, 6, 8, 10, 12}},
        {"12-1:even", {1, 3, 5, 7, 9, 11}},
        {"2-5:odd", {2, 4}},
        {"3-1:odd", {1, 3}},
        {"1:odd", {1}},
        {"z-z:odd", {12}},
        {"5:even", {}},
        {"5,6:odd", {5}},
        // ":odd" and ":even" count the whole list, repetitions included.
        {"1,1,2:even", {1}},
        {"1,1,1,2:even", {1, 2}},
        {"3,1-2:odd", {2, 3}},
        {"1-3,5-8:even", {2, 5, 7}},
        {"1-3,r2-4:even", {2, 5, 7, 9, 11}},
        {"1-12,1-12:odd", {1, 3, 5, 7, 9, 11}},
        // Pages outside the document are cut away; qpdf refuses them.
        {"13", {}, Qpdf::refuses},
        {"13-14", {}, Qpdf::refuses},
        {"1-13", allPages(), Qpdf::refuses},
        {"5-20", {5, 6, 7, 8, 9, 10, 11, 12}, Qpdf::refuses},
        {"20-11", {11, 12}, Qpdf::refuses},
        {"r13", {}, Qpdf::refuses},
        {"r20-3", {1, 2, 3}, Qpdf::refuses},
        {"2,13", {2}, Qpdf::refuses},
        {"99999999999999999999", {}, Qpdf::refuses},
        {"r99999999999999999999-1", {1}, Qpdf::refuses},
        // ... and ":odd" and ":even" count only the pages that are left.
        {"10-20:even", {11}, Qpdf::refuses},
        {"21-1:odd", {2, 4, 6, 8, 10, 12}, Qpdf::refuses},
        {"r14-4:odd", {1, 3}, Qpdf::refuses},
        // Numbers beyond 32 bits: qpdf takes them modulo 2^32.
        {"4294967297", {}, Qpdf::selects, {1}},
        {"1-4294967297", allPages(), Qpdf::selects, {1}},
        {"r4294967297", {}, Qpdf::selects, {12}},
        // Blanks around items, dashes and the colon; qpdf refuses any.
        {"1, 3 - 5", {1, 3, 4, 5}, Qpdf::refuses},
        {" 2 ", {2}, Qpdf::refuses},
        {"\t4,\n5\r", {4, 5}, Qpdf::refuses},
        {"1-3 : odd", {1, 3}, Qpdf::refuses},
    };
    return cases;
}

// Here qpdf is expected to refuse unless an entry says otherwise, the opposite default to
// ValidCase.
struct MalformedCase {
    const char* list;
    engine::PageListMistake mistake;
    // The faulty item as written, inner blanks and modifier included, but without the blanks
    // around it: "1, 2-3 :even ,4" reports "2-3 :even".
    const char* item;
    // Where the item starts, counted from 0 from the start of the list. An empty item is placed
    // where its text would have begun, after any blanks: "1, ,2" gives 3, the second comma, and
    // "1," gives 2, the length of the list.
    std::size_t itemPosition;
    // Where the mistake itself is, also counted from the start of the list and not of the item. In
    // "1,5-:odd" the item starts at 2, but the page is missing at 4, where the colon stands.
    std::size_t position;
    Qpdf qpdf = Qpdf::refuses;
    std::set<int> qpdfPages = {};
};

const std::vector<MalformedCase>& malformedCases() {
    using enum engine::PageListMistake;
    // The en dash entry is split into two literals because a hex escape takes every hex digit that
    // follows, so an 8 directly after \x93 would become part of the escape. Its position, 4, is
    // that of the first byte of the dash.
    static const std::vector<MalformedCase> cases = {
        // qpdf takes an empty list as every page.
        {"", emptyList, "", 0, 0, Qpdf::selects, allPages()},
        {"   ", emptyList, "", 0, 0},
        {",", emptyItem, "", 0, 0},
        {",1", emptyItem, "", 0, 0},
        {"1,", emptyItem, "", 2, 2},
        {"1,,2", emptyItem, "", 2, 2},
        {"1, ,2", emptyItem, "", 3, 3},
        {"-3", missingPage, "-3", 0, 0},
        {"5-", missingPage, "5-", 0, 2},
        {"1--3", missingPage, "1--3", 0, 2},
        {":odd", missingPage, ":odd", 0, 0},
        {"1,5-:odd", missingPage, "5-:odd", 2, 4},
        {"r", missingNumber, "r", 0, 1},
        {"r-1", missingNumber, "r-1", 0, 1},
        {"rz", missingNumber, "rz", 0, 1},
        {"rr1", missingNumber, "rr1", 0, 1},
        {"r 3", missingNumber, "r 3", 0, 1},
        {"a", unexpectedCharacter, "a", 0, 0},
        {"Z", unexpectedCharacter, "Z", 0, 0},
        {"R1", unexpectedCharacter, "R1", 0, 0},
        {"+1", unexpectedCharacter, "+1", 0, 0},
        {"5x", unexpectedCharacter, "5x", 0, 1},
        {"z1", unexpectedCharacter, "z1", 0, 1},
        {"1z", unexpectedCharacter, "1z", 0, 1},
        {"1.5", unexpectedCharacter, "1.5", 0, 1},
        {"1;2", unexpectedCharacter, "1;2", 0, 1},
        {"1 2", unexpectedCharacter, "1 2", 0, 2},
        {"1-2-3", unexpectedCharacter, "1-2-3", 0, 3},
        {"4, 5\xE2\x80\x93"
         "8",
         unexpectedCharacter, "5\xE2\x80\x93"
                              "8",
         3, 4},  // an en dash
        {"1:odd:odd", unexpectedCharacter, "1:odd:odd", 0, 5},
        {"0", pageZero, "0", 0, 0},
        {"00", pageZero, "00", 0, 0},
        {"0-3", pageZero, "0-3", 0, 0},
        {"3-0", pageZero, "3-0", 0, 2},
        {"r0", pageZero, "r0", 0, 0},
        {"2,r00-5", pageZero, "r00-5", 2, 2},
        {"1-3:ODD", unknownModifier, "1-3:ODD", 0, 4},
        {"1-3:", unknownModifier, "1-3:", 0, 4},
        {"1-3:o", unknownModifier, "1-3:o", 0, 4},
        {"1-3:evens", unknownModifier, "1-3:evens", 0, 4},
        {"5-8:odd,1", modifierNotAtEnd, "5-8:odd", 0, 3},
        {"1, 2-3 :even ,4", modifierNotAtEnd, "2-3 :even", 3, 7},
    };
    return cases;
}

// The set drops order and repetition, so a caller that cares about either has to check the indices
// themselves.
std::set<int> pagesNamed(const engine::PageList& list, int count) {
    std::set<int> pages;
    for (int index : list.resolve(count)) {
        pages.insert(index + 1);
    }
    return pages;
}

std::string shown(const std::string& list) {
    return "list \"" + list + "\"";
}

TEST(PageList, NamesThePagesOfTheDocument) {
    for (const ValidCase& valid : validCases()) {
        SCOPED_TRACE(shown(valid.list));
        const engine::PageList list = engine::PageList::parse(valid.list);
        const std::vector<int> indices = list.resolve(pageCount);
        // is_sorted accepts equal neighbours, so a repeated index is caught only by the size
        // comparison below.
        EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
        EXPECT_EQ(pagesNamed(list, pageCount), valid.pages);
        EXPECT_EQ(indices.size(), valid.pages.size()) << "an index more than once";

        const std::vector<bool> mask = list.resolveMask(pageCount);
        // This has to stop the test on failure, since the loop below indexes the mask without
        // checking bounds.
        ASSERT_EQ(mask.size(), static_cast<size_t>(pageCount));
        for (int page = 1; page <= pageCount; ++page) {
            EXPECT_EQ(mask[static_cast<size_t>(page - 1)], valid.pages.count(page) == 1) << "page " << page;
        }
        // In a document without pages every list names nothing, even "z" or "r1", and that is no
        // error.
        EXPECT_TRUE(list.resolve(0).empty());
        EXPECT_TRUE(list.resolveMask(0).empty());
    }
}

TEST(PageList, CutsToDocumentsOfAnyLength) {
    // One parsed list is resolved against several lengths, as "r" and "z" get their meaning only
    // then. With one page, "2-4" falls outside and "r2" would be page 0, so the cut range leaves
    // just page 1. With three pages both items overlap on 2 and 3.
    const engine::PageList list = engine::PageList::parse("2-4,r2-z");
    EXPECT_EQ(pagesNamed(list, 1), (std::set<int>{1}));
    EXPECT_EQ(pagesNamed(list, 3), (std::set<int>{2, 3}));
    EXPECT_EQ(pagesNamed(list, 100), (std::set<int>{2, 3, 4, 99, 100}));
    // Every other page of a long document, with long lists over it.
    const int count = 1'000'001;
    // Counting down from 1,000,001, the odd places hold the odd pages, 500,001 of them.
    EXPECT_EQ(engine::PageList::parse("z-1:odd").resolve(count).size(), 500'001u);
    EXPECT_EQ(engine::PageList::parse("1-z:even").resolve(count).front(), 1);
    // These 2001 ranges mention about two thousand million pages between them, yet the result must
    // hold each page once.
    std::string manyRanges = "1-z";
    for (int i = 0; i < 2000; ++i) {
        manyRanges += ",1-z";
    }
    EXPECT_EQ(engine::PageList::parse(manyRanges).resolve(count).size(), static_cast<size_t>(count));
    // The range has an odd number of pages, so each repetition starts on the other parity: the
    // first gives the even pages, the second the odd ones, and together they name the whole
    // document.
    EXPECT_EQ(engine::PageList::parse(manyRanges + ":even").resolve(count).size(), static_cast<size_t>(count));
}

// "blank" names the blank pages the front end found, alone or among other
// items, and counts in ":odd" and ":even" as the pages it names, in order.
TEST(PageList, BlankNamesTheBlankPagesGiven) {
    // Pages 2, 5, 6 and 9 of ten are blank.
    std::vector<bool> blank(10, false);
    for (int page : {2, 5, 6, 9}) {
        blank[static_cast<size_t>(page - 1)] = true;
    }
    struct Case {
        const char* list;
        std::set<int> pages;
    };
    // With a modifier, the blank pages take their places in ascending order: "1,blank:even" runs
    // 1, 2, 5, 6, 9 and picks 2 and 6. In "blank,blank:even" the second run starts at place five,
    // so 5 and 9 are picked twice and named once.
    const Case cases[] = {
        {"blank", {2, 5, 6, 9}},
        {" blank ", {2, 5, 6, 9}},
        {"1,blank", {1, 2, 5, 6, 9}},
        {"blank,5-7", {2, 5, 6, 7, 9}},
        {"blank:odd", {2, 6}},
        {"1,blank:even", {2, 6}},
        {"blank,blank:even", {5, 9}},
        {"blank : even", {5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.list));
        const engine::PageList list = engine::PageList::parse(c.list);
        EXPECT_TRUE(list.needsBlankPages());
        std::set<int> pages;
        for (int index : list.resolve(10, blank)) {
            pages.insert(index + 1);
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_THROW(list.resolve(10), std::logic_error) << "resolved without the blank pages";
        // With keep set to true the named pages stay and the others go, which is why the mask is
        // compared with a count of 0 below.
        const engine::PageSelection keep = engine::PageSelection(list, true).withBlankPages(blank);
        const std::vector<bool> removed = keep.removedPages(10);
        for (int page = 1; page <= 10; ++page) {
            EXPECT_EQ(removed[static_cast<size_t>(page - 1)], c.pages.count(page) == 0) << "--keep, page " << page;
        }
    }
    EXPECT_FALSE(engine::PageList::parse("1-3").needsBlankPages());
    EXPECT_FALSE(engine::PageSelection::pageRange(1, 3).needsBlankPages());
    // "blank" stands only as a whole item: it cannot be the end of a range, take a suffix or
    // follow "r".
    for (const char* malformed : {"blank-3", "3-blank", "blanks", "blank5", "r blank"}) {
        EXPECT_THROW(engine::PageList::parse(malformed), engine::PageListError) << malformed;
    }
}

TEST(PageList, MalformedListsSayWhatIsWrongAndWhere) {
    for (const MalformedCase& malformed : malformedCases()) {
        SCOPED_TRACE(shown(malformed.list));
        // The exception is caught by hand because its fields are compared. A list that parses adds
        // a failure without ending the loop, so the remaining entries are still tried.
        try {
            engine::PageList::parse(malformed.list);
            ADD_FAILURE() << "read without a mistake";
        } catch (const engine::PageListError& error) {
            EXPECT_EQ(error.mistake(), malformed.mistake);
            EXPECT_EQ(error.item(), malformed.item);
            EXPECT_EQ(error.itemPosition(), malformed.itemPosition);
            EXPECT_EQ(error.position(), malformed.position);
        }
    }
}

// The pages the window's range startPage..endPage selects in a document of
// pageCount pages, as PageList::resolve gives a list's: 0-based, ascending.
std::vector<int> pagesOfRange(int startPage, int endPage, int pageCount) {
    // Without keep, the pages a selection names are those it removes, so the marks in this mask
    // are the selected pages.
    const std::vector<bool> removed = engine::PageSelection::pageRange(startPage, endPage).removedPages(pageCount);
    std::vector<int> indices;
    for (std::size_t index = 0; index < removed.size(); ++index) {
        if (removed[index]) {
            indices.push_back(static_cast<int>(index));
        }
    }
    return indices;
}

TEST(PageList, NumericRangeIsTheWindowsClampedRange) {
    // The bounds sit on and just beyond the edges of the document, and the extreme int values
    // would expose arithmetic that overflows on a bound.
    const int bounds[] = {INT_MIN, -3, 0, 1, 2, 5, 8, 11, 12, 13, 100, INT_MAX};
    for (int count : {0, 1, 12}) {
        for (int start : bounds) {
            for (int end : bounds) {
                SCOPED_TRACE(std::to_string(start) + " to " + std::to_string(end) + " of " + std::to_string(count));
                const engine::PageIndexRange range = engine::clampPageRange(start, end, count);
                std::vector<int> expected;
                // The clamped range excludes its end, so an empty one, with begin not below end,
                // expects no indices.
                for (int index = range.begin; index < range.end; ++index) {
                    expected.push_back(index);
                }
                EXPECT_EQ(pagesOfRange(start, end, count), expected);
            }
        }
    }
    // "5-8" and "5" name what the range 5 to 8 and the range 5 to 5 name, in
    // documents of any length...
    for (int count = 0; count <= 12; ++count) {
        EXPECT_EQ(engine::PageList::parse("5-8").resolve(count), pagesOfRange(5, 8, count));
        EXPECT_EQ(engine::PageList::parse("5").resolve(count), pagesOfRange(5, 5, count));
    }
    // ... but a reversed numeric range names nothing, where a reversed item of
    // a list counts down.
    EXPECT_TRUE(pagesOfRange(8, 5, pageCount).empty());
    // Even counted down, the result comes back ascending.
    EXPECT_EQ(engine::PageList::parse("8-5").resolve(pageCount), (std::vector<int>{4, 5, 6, 7}));
}

// Pages marked by sight name what their page list names, in documents shorter
// and longer than the marks, and --keep takes the others.
TEST(PageList, MarkedPagesNameWhatTheirListNames) {
    // The seed is fixed and the draws use plain remainders, so the rounds are the same with every
    // standard library.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        engine::PageRuns marks;
        // Zero to four runs, so some rounds leave the marks empty. Runs begin on pages 1 to 30 and
        // are set with an end of at most 33, beyond the 12-page document but inside the 40-page
        // one.
        for (int run = static_cast<int>(random() % 5); run > 0; --run) {
            const int first = 1 + static_cast<int>(random() % 30);
            marks.set(first, first + static_cast<int>(random() % 4), true);
        }
        SCOPED_TRACE(marks.pageListText());
        for (const int count : {0, 1, 12, 40}) {
            for (const bool keep : {false, true}) {
                // An empty list does not parse, so the answer for no marks is spelled out:
                // removing the marked pages removes none, and keeping only the marked pages
                // removes them all.
                const std::vector<bool> expected =
                    marks.empty() ? std::vector<bool>(static_cast<std::size_t>(count), keep)
                                  : engine::PageSelection(engine::PageList::parse(marks.pageListText()), keep)
                                        .removedPages(count);
                EXPECT_EQ(engine::PageSelection::markedPages(marks, keep).removedPages(count), expected)
                    << count << " pages, keep " << keep;
            }
        }
    }
}

// What `qpdf --empty --pages input LIST -- output` selects: the numbers the
// selected pages show, or nothing when qpdf refuses the list.
std::optional<std::set<int>> qpdfSelects(const fs::path& input, const std::string& list, const fs::path& output) {
    // The output path is reused for each list, so the previous result must go first or it could be
    // read as this one's.
    fs::remove(output);
    const auto exitStatus = runTool({"qpdf", "--empty", "--pages", input.string(), list, "--", output.string()});
    // A missing tool throws instead of counting as a refusal; otherwise the entries that expect a
    // refusal would pass without qpdf ever running.
    if (!exitStatus) {
        throw std::runtime_error("qpdf is missing (Debian package qpdf, scripts/setup.sh --test)");
    }
    // 3: done, with warnings.
    if (*exitStatus != 0 && *exitStatus != 3) {
        return std::nullopt;
    }
    // qpdf writes pages in list order and repeats them, so "8-5" comes out reversed; the set
    // leaves only which pages were selected.
    const std::vector<int> numbers = pageNumbers(output);
    return std::set<int>(numbers.begin(), numbers.end());
}

class QpdfReading : public ::testing::Test {
protected:
    void SetUp() override { writeNumberedPdf(input, pageCount); }

    // A failed ASSERT here returns from this function only, so the caller's loop goes on to its
    // next list.
    void expectReading(const std::string& list, Qpdf qpdf, const std::set<int>& ours,
                       const std::set<int>& qpdfPages) {
        SCOPED_TRACE(shown(list));
        const std::optional<std::set<int>> selected = qpdfSelects(input, list, output);
        switch (qpdf) {
        case Qpdf::agrees:
            ASSERT_TRUE(selected.has_value()) << "qpdf refuses it";
            EXPECT_EQ(*selected, ours);
            break;
        case Qpdf::refuses:
            EXPECT_FALSE(selected.has_value()) << "qpdf takes it";
            break;
        case Qpdf::selects:
            ASSERT_TRUE(selected.has_value()) << "qpdf refuses it";
            EXPECT_EQ(*selected, qpdfPages);
            // An entry marked as a difference must really be one; should both readings come to
            // match, this fails.
            EXPECT_NE(*selected, ours);
            break;
        }
    }

    // Declared before the two paths because members are initialised in order of declaration and
    // both paths are built from it.
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
};

TEST_F(QpdfReading, SelectsWhatTheListNamesSaveTheDeliberateDifferences) {
    // Confirms that page numbers can be read back from the input, without which the comparisons
    // below would mean nothing.
    ASSERT_EQ(pageNumbers(input), numbersFromTo(1, pageCount));
    for (const ValidCase& valid : validCases()) {
        expectReading(valid.list, valid.qpdf, valid.pages, valid.qpdfPages);
    }
}

TEST_F(QpdfReading, RefusesTheMalformedListsSaveTheEmptyOne) {
    for (const MalformedCase& malformed : malformedCases()) {
        // A malformed list names no pages, so the set for this reading is empty.
        expectReading(malformed.list, malformed.qpdf, {}, malformed.qpdfPages);
    }
}

// Lists made at random (with a fixed seed) from pages inside the document:
// qpdf selects exactly the pages they name.
TEST_F(QpdfReading, SelectsWhatRandomListsName) {
    std::mt19937 random(20240611);
    // Both ends are included. The generator is captured by reference so that each call advances
    // it; a copy would not carry on the shared sequence.
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto bound = [&] {
        // One bound in five is "z", one counts from the end, and the other three are plain
        // numbers, all inside the document because qpdf refuses pages outside it.
        switch (pick(0, 4)) {
        case 0:
            return std::string("z");
        case 1:
            return "r" + std::to_string(pick(1, pageCount));
        default:
            return std::to_string(pick(1, pageCount));
        }
    };
    for (int round = 0; round < 40; ++round) {
        std::string list;
        for (int item = pick(1, 4); item > 0; --item) {
            list += bound();
            // Two items in three become ranges. Their ends are drawn independently, so descending
            // ranges turn up as well.
            if (pick(0, 2) > 0) {
                list += "-" + bound();
            }
            list += item > 1 ? "," : "";
        }
        const char* modifiers[] = {"", ":odd", ":even"};
        // The modifier is added once, after the last item, since anywhere earlier the list would
        // be malformed.
        list += modifiers[pick(0, 2)];
        expectReading(list, Qpdf::agrees, pagesNamed(engine::PageList::parse(list), pageCount), {});
    }
}

}  // namespace
