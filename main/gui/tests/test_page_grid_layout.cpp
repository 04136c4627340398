// Where the view of all pages puts each page: rows across the area's width,
// scrolled by whole rows, the page under a point found back, and a long
// document laid out as a short one is.
#include "gui/pageview/PageGridLayout.h"

#include <gtest/gtest.h>

namespace {

using gui::layoutPageGrid;
using gui::PageGridLayout;
using gui::StripArea;

// The view's area in the window as it grows for it (500 x 760).
constexpr StripArea AREA{30, 284, 440, 466};

TEST(PageGridLayout, FillsRowsAcrossAndScrollsByWholeRows) {
    const PageGridLayout top = layoutPageGrid(AREA, 20000, 0);
    EXPECT_EQ(top.columns, 6);
    EXPECT_EQ(top.visibleRows, 4);
    EXPECT_EQ(top.firstShownPage(), 1);
    EXPECT_EQ(top.lastShownPage(), 24);
    EXPECT_EQ(top.rowCount(), 3334);
    // Every box lies inside the area, the next page to the right or below.
    const gui::StripSlot first = top.boxOf(1);
    const gui::StripSlot last = top.boxOf(24);
    EXPECT_GE(first.left, AREA.left);
    EXPECT_GE(first.top, AREA.top);
    EXPECT_LE(last.left + last.width, AREA.left + AREA.width);
    EXPECT_LE(last.top + last.height + gui::page_grid::LABEL_HEIGHT, AREA.top + AREA.height);
    EXPECT_EQ(top.boxOf(2).top, first.top);
    EXPECT_GT(top.boxOf(2).left, first.left + first.width);
    EXPECT_EQ(top.boxOf(7).left, first.left);

    // Scrolled: rows from firstRow; past the end, the last row at the bottom.
    const PageGridLayout middle = layoutPageGrid(AREA, 20000, 1000);
    EXPECT_EQ(middle.firstShownPage(), 6001);
    EXPECT_EQ(middle.boxOf(6001).top, first.top);
    const PageGridLayout end = layoutPageGrid(AREA, 20000, 999999);
    EXPECT_EQ(end.firstRow, end.lastFirstRow());
    EXPECT_EQ(end.lastShownPage(), 20000);
    EXPECT_EQ(layoutPageGrid(AREA, 20000, -5).firstRow, 0);
    // Fewer pages than fit: no scrolling.
    const PageGridLayout few = layoutPageGrid(AREA, 7, 3);
    EXPECT_EQ(few.firstRow, 0);
    EXPECT_EQ(few.lastShownPage(), 7);
}

TEST(PageGridLayout, FindsThePageUnderAPointAndTheRowThatShowsAPage) {
    const PageGridLayout layout = layoutPageGrid(AREA, 100, 2);
    for (const int page : {13, 18, 19, 36}) {
        const gui::StripSlot box = layout.boxOf(page);
        EXPECT_EQ(layout.pageAt({box.left + box.width / 2, box.top + box.height / 2}), page);
        EXPECT_EQ(layout.pageAt({box.left, box.top}), page);
        // Its number under the box belongs to it; the gap beside it to none.
        EXPECT_EQ(layout.pageAt({box.left + 5, box.top + box.height + 5}), page);
        EXPECT_EQ(layout.pageAt({box.left + box.width + 2, box.top + 5}), std::nullopt);
    }
    EXPECT_EQ(layout.pageAt({AREA.left + 10, AREA.top - 20}), std::nullopt);
    // Below the last row shown, and past the last page: none.
    EXPECT_EQ(layout.pageAt({layout.boxOf(37).left + 5, layout.boxOf(37).top + 5}), std::nullopt);
    const PageGridLayout last = layoutPageGrid(AREA, 100, 100);
    EXPECT_EQ(last.pageAt({last.boxOf(100).left + 5 + 74, last.boxOf(100).top + 5}), std::nullopt);

    EXPECT_EQ(layout.firstRowShowing(13), 2);  // shown: stays
    EXPECT_EQ(layout.firstRowShowing(1), 0);   // above: its row at the top
    EXPECT_EQ(layout.firstRowShowing(61), 7);  // below: its row at the bottom
}

}  // namespace
