// The page set the window marks pages in: runs merge and split as pages are
// marked and unmarked, and the count, the runs and the page list follow.
#include "engine/PageList.h"
#include "engine/PageRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::PageRuns;

// Page sets are built by marking, unmarking, toggling and cutting, and after the steps the runs,
// the page count and the list text must agree with each other. The table test replays steps on a
// fresh set and also reads the expected list back through the page list parser; the other tests
// follow one set through a chain of changes and one with very many runs. Pages count from 1 here,
// and both ends of a step belong to it.
struct Step {
    int first;
    int last;
    bool marked;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string list;
    long count;
};

TEST(PageRuns, MarkingAndUnmarkingMergeAndSplitRuns) {
    const std::vector<Case> cases = {
        {"one page", {{3, 3, true}}, "3", 1},
        {"neighbours merge", {{3, 3, true}, {5, 5, true}, {4, 4, true}}, "3-5", 3},
        {"a range given backwards", {{8, 5, true}}, "5-8", 4},
        {"overlapping ranges merge", {{2, 6, true}, {5, 9, true}, {1, 1, true}}, "1-9", 9},
        {"unmarking splits", {{1, 10, true}, {4, 6, false}}, "1-3,7-10", 7},
        {"unmarking across runs", {{1, 3, true}, {5, 7, true}, {9, 9, true}, {2, 9, false}}, "1", 1},
        {"unmarking what is not marked", {{5, 5, true}, {1, 3, false}, {6, 9, false}}, "5", 1},
        {"marking what is marked", {{1, 5, true}, {2, 3, true}}, "1-5", 5},
        {"a range swallows runs", {{2, 2, true}, {4, 4, true}, {6, 6, true}, {1, 7, true}}, "1-7", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRuns runs;
        for (const Step& step : c.steps) {
            runs.set(step.first, step.last, step.marked);
        }
        EXPECT_EQ(runs.pageListText(), c.list);
        EXPECT_EQ(runs.pageCount(), c.count);
        // The list names exactly the pages the set holds.
        const std::vector<int> named = engine::PageList::parse(c.list).resolve(20);
        // Twenty pages reach well past the highest page in the table, 10, so pages wrongly held
        // beyond a run's end show up too. The parsed list counts from 0, hence page - 1.
        for (int page = 1; page <= 20; ++page) {
            const bool listed = std::find(named.begin(), named.end(), page - 1) != named.end();
            EXPECT_EQ(runs.contains(page), listed) << page;
        }
    }
}

TEST(PageRuns, TogglesCutsAndCompares) {
    PageRuns runs = PageRuns::range(5, 8);
    runs.toggle(6);
    runs.toggle(12);
    EXPECT_EQ(runs.runs(), (std::vector<PageRuns::Run>{{5, 5}, {7, 8}, {12, 12}}));
    // The set is 5, 7-8, 12 at this point. Cutting after 7 shortens the middle run and drops the
    // last one; toggling 6 then closes the gap, giving 5-7 again.
    runs.cutAfter(7);
    EXPECT_EQ(runs.pageListText(), "5,7");
    EXPECT_EQ(runs.pageCount(), 2);
    runs.toggle(6);
    EXPECT_EQ(runs, PageRuns::range(5, 7));
    // Here a backwards range is empty, unlike in set(), which takes 8 to 5 as 5-8.
    EXPECT_TRUE(PageRuns::range(3, 2).empty());
    runs.clear();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(runs.pageCount(), 0);
}

TEST(PageRuns, EveryOtherPageOfTwentyThousandStaysCountedAndFound) {
    PageRuns runs;
    for (int page = 1; page <= 20000; page += 2) {
        runs.set(page, true);
    }
    EXPECT_EQ(runs.pageCount(), 10000);
    EXPECT_EQ(runs.runs().size(), 10000u);
    EXPECT_TRUE(runs.contains(19999));
    EXPECT_FALSE(runs.contains(20000));
    // One call has to swallow 10000 separate runs and still count the pages between them.
    runs.set(1, 20000, true);
    EXPECT_EQ(runs.runs().size(), 1u);
    EXPECT_EQ(runs.pageCount(), 20000);
}

}  // namespace
