// The strip's row: which pages it shows, in which boxes, and how it uses a
// larger window.
#include "gui/strip/RemovalStripLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = gui::StripSlot::Kind;

// The area of the tool's window as it grows for the strip (500 x 400).
constexpr gui::StripArea GROWN{30, 240, 440, 150};

// The row as text: "4k 5 6 7 8 9k" (k for kept, "...N" for a gap of N).
std::string describe(const gui::StripLayout& layout) {
    std::string text;
    for (const gui::StripSlot& slot : layout.slots) {
        text += text.empty() ? "" : " ";
        switch (slot.kind) {
        case Kind::removed:
            text += std::to_string(slot.page);
            break;
        case Kind::kept:
            text += std::to_string(slot.page) + "k";
            break;
        case Kind::leftOut:
            text += "..." + std::to_string(slot.pagesLeftOut);
            break;
        }
    }
    return text;
}

// Every slot lies in the area, left to right, GAP apart, page boxes of the
// layout's size and shape.
void expectWellFormed(const gui::StripLayout& layout, gui::StripArea area) {
    int x = area.left;
    for (const gui::StripSlot& slot : layout.slots) {
        EXPECT_EQ(slot.left, x);
        EXPECT_EQ(slot.top, area.top);
        EXPECT_EQ(slot.height, layout.boxHeight);
        if (slot.kind != Kind::leftOut) {
            EXPECT_EQ(slot.width, layout.boxWidth);
        }
        x = slot.left + slot.width + gui::strip::GAP;
    }
    EXPECT_LE(x - gui::strip::GAP, area.left + area.width) << describe(layout);
    EXPECT_LE(layout.boxHeight + gui::strip::LABEL_HEIGHT, area.height) << describe(layout);
    EXPECT_GE(layout.boxWidth, gui::strip::MIN_BOX_WIDTH);
    EXPECT_LE(layout.boxHeight, gui::strip::MAX_BOX_HEIGHT);
    EXPECT_NEAR(layout.boxHeight * 3.0 / 4.0, layout.boxWidth, 1.0) << "3 wide to 4 high";
}

TEST(RemovalStripLayout, ShowsTheRemovedPagesBetweenTheKeptOnes) {
    struct Case {
        std::optional<int> pageCount;
        int start;
        int end;
        const char* row;
    };
    const Case cases[] = {
        {120, 5, 8, "4k 5 6 7 8 9k"},
        {120, 8, 8, "7k 8 9k"},
        {120, 1, 3, "1 2 3 4k"},          // nothing before the first page
        {120, 118, 200, "117k 118 119 120"},  // cut to the document; nothing after its end
        {3, 1, 3, "1 2 3"},               // every page
        {3, -5, 2, "1 2 3k"},             // from page 1
        {std::nullopt, 5, 8, "4k 5 6 7 8 9k"},  // count unknown: as if long enough
        {std::nullopt, 3, 2147483647, "2k 3 4 ...2147483641 2147483646 2147483647"},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(std::to_string(check.start) + "-" + std::to_string(check.end));
        const gui::StripLayout layout = gui::layoutRemovalStrip(check.pageCount, check.start, check.end, GROWN);
        EXPECT_EQ(describe(layout), check.row);
        expectWellFormed(layout, GROWN);
    }
}

TEST(RemovalStripLayout, ARangeThatRemovesNothingShowsNothing) {
    EXPECT_TRUE(gui::layoutRemovalStrip(120, 130, 140, GROWN).empty()) << "beyond the end";
    EXPECT_TRUE(gui::layoutRemovalStrip(120, 8, 5, GROWN).empty()) << "start after end";
    EXPECT_TRUE(gui::layoutRemovalStrip(120, -3, 0, GROWN).empty()) << "before the first page";
    EXPECT_TRUE(gui::layoutRemovalStrip(0, 1, 5, GROWN).empty()) << "no pages";
}

// The grown window's row, for the default range: six boxes as large as fit
// across, their numbers under them.
TEST(RemovalStripLayout, BoxesAreAsLargeAsFitAcross) {
    const gui::StripLayout layout = gui::layoutRemovalStrip(120, 5, 8, GROWN);
    EXPECT_EQ(layout.boxWidth, (440 + gui::strip::GAP) / 6 - gui::strip::GAP);
    EXPECT_EQ(layout.slots.front().left, 30);
    EXPECT_EQ(layout.pagesToRender(), (std::vector<int>{5, 6, 7, 8, 4, 9})) << "removed first, then kept";
    const gui::StripSlot* six = layout.pageSlotAt({layout.slots[2].left + 3, 250});
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->page, 6);
    EXPECT_EQ(layout.pageSlotAt({layout.slots[2].left - 2, 250}), nullptr) << "between two boxes";
    EXPECT_EQ(layout.pageSlotAt({40, 240 + layout.boxHeight + 5}), nullptr) << "on the number, below the box";
}

TEST(RemovalStripLayout, MorePagesThanFitShowTheFirstAndTheLastAroundTheNumberLeftOut) {
    const gui::StripLayout layout = gui::layoutRemovalStrip(600, 2, 501, GROWN);
    EXPECT_EQ(describe(layout), "1k 2 3 ...496 500 501 502k");
    expectWellFormed(layout, GROWN);
    EXPECT_GE(layout.slots[3].width, gui::strip::LEFT_OUT_WIDTH);
    EXPECT_EQ(layout.pageSlotAt({layout.slots[3].left + 5, 250}), nullptr) << "the gap is no page";
    EXPECT_EQ(layout.pagesToRender(), (std::vector<int>{2, 3, 500, 501, 1, 502}));
}

// A larger window: wider shows more pages across, higher makes the boxes
// larger; the row never holds more than MAX_PAGES_ACROSS pages.
TEST(RemovalStripLayout, ALargerWindowGivesMorePagesAcrossAndLargerBoxes) {
    const gui::StripLayout grown = gui::layoutRemovalStrip(600, 2, 501, GROWN);
    const gui::StripLayout wider = gui::layoutRemovalStrip(600, 2, 501, {30, 240, 1200, 150});
    expectWellFormed(wider, {30, 240, 1200, 150});
    EXPECT_GE(wider.slots.size(), grown.slots.size() + 4) << describe(wider);
    int shown = 0;
    int leftOut = 0;
    for (const gui::StripSlot& slot : wider.slots) {
        shown += slot.kind == Kind::removed ? 1 : 0;
        leftOut += slot.pagesLeftOut;
    }
    EXPECT_EQ(shown + leftOut, 500) << "shown and left out make the removed pages";

    const gui::StripLayout few = gui::layoutRemovalStrip(600, 7, 7, GROWN);
    const gui::StripLayout higher = gui::layoutRemovalStrip(600, 7, 7, {30, 240, 800, 500});
    expectWellFormed(higher, {30, 240, 800, 500});
    EXPECT_EQ(describe(higher), "6k 7 8k");
    EXPECT_GT(higher.boxHeight, few.boxHeight + 100);

    const gui::StripArea huge{0, 0, 20000, 2000};
    const gui::StripLayout widest = gui::layoutRemovalStrip(600, 2, 501, huge);
    expectWellFormed(widest, huge);
    int pages = 0;
    for (const gui::StripSlot& slot : widest.slots) {
        pages += slot.kind == Kind::leftOut ? 0 : 1;
    }
    EXPECT_EQ(pages, gui::strip::MAX_PAGES_ACROSS);
    EXPECT_EQ(widest.boxWidth, gui::strip::COMFORTABLE_BOX_WIDTH) << "with a gap, more pages rather than larger ones";
    EXPECT_EQ(gui::layoutRemovalStrip(600, 7, 7, huge).boxHeight, gui::strip::MAX_BOX_HEIGHT);
}

// A window made narrower than the row needs still shows the first and the
// last removed page, however small the room.
TEST(RemovalStripLayout, ATooNarrowWindowStillShowsTheFirstAndTheLastPage) {
    const gui::StripLayout layout = gui::layoutRemovalStrip(600, 2, 501, {30, 240, 100, 40});
    EXPECT_EQ(describe(layout), "1k 2 ...498 501 502k");
    EXPECT_EQ(layout.boxWidth, gui::strip::MIN_BOX_WIDTH);
}

}  // namespace
