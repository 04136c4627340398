#pragma once

// Where the view of all pages puts each page: rows of equal boxes, left to
// right and top to bottom, scrolled by whole rows. Pure arithmetic on the
// page count and the first row shown, so that laying out a 20,000-page
// document costs what a 20-page one does.

#include "Point.h"
#include "gui/strip/RemovalStripLayout.h"

#include <optional>

namespace gui {

namespace page_grid {

// A page's box (3 wide to 4 high), the room for its number under it, and
// the gaps between boxes across and between rows (room for the frames and
// the focus ring around a box).
inline constexpr int BOX_WIDTH = 60;
inline constexpr int BOX_HEIGHT = 80;
inline constexpr int LABEL_HEIGHT = 18;
inline constexpr int COLUMN_GAP = 14;
inline constexpr int ROW_GAP = 10;
// Between the area's top and the first row's boxes: their frames and ring.
inline constexpr int TOP_MARGIN = 6;

}  // namespace page_grid

struct PageGridLayout {
    StripArea area;
    int pageCount = 0;
    int columns = 1;
    int visibleRows = 1;
    // The row shown at the top (from 0).
    int firstRow = 0;
    // The left edge of the first column.
    int left = 0;

    int rowCount() const { return (pageCount + columns - 1) / columns; }
    // The largest firstRow: the last row at the bottom (0 when all fit).
    int lastFirstRow() const;
    // The pages shown, first to last (none when lastShownPage < firstShownPage).
    int firstShownPage() const { return firstRow * columns + 1; }
    int lastShownPage() const;
    // The box of a page (counted from 1), wherever it is, in the window's units.
    StripSlot boxOf(int page) const;
    // The page shown under the point, if any.
    std::optional<int> pageAt(Vantor::Point point) const;
    // The first row that shows `page` with as little scrolling as may be.
    int firstRowShowing(int page) const;
};

// The view of pageCount pages in `area`, its top row as near to `firstRow`
// as the pages allow.
PageGridLayout layoutPageGrid(StripArea area, int pageCount, int firstRow);

}  // namespace gui
