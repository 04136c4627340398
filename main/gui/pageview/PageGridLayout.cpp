/*
 * Computes the grid's geometry from the area, the page count and the wanted top row, with no loop
 * over pages. layoutPageGrid fills in the columns, rows and left edge, and the methods convert
 * between pages, boxes and points from those values.
 */
#include "gui/pageview/PageGridLayout.h"

#include <algorithm>

namespace gui {

using namespace page_grid;

namespace {

constexpr int COLUMN_STEP = BOX_WIDTH + COLUMN_GAP;
constexpr int ROW_STEP = BOX_HEIGHT + LABEL_HEIGHT + ROW_GAP;

}  // namespace

PageGridLayout layoutPageGrid(StripArea area, int pageCount, int firstRow) {
    PageGridLayout layout;
    layout.area = area;
    layout.pageCount = std::max(0, pageCount);
    // The last column needs no gap after it, hence the gap added: a width of 356 gives 370 / 74 =
    // 5 columns. At least 1, because other methods divide by it.
    layout.columns = std::max(1, (area.width + COLUMN_GAP) / COLUMN_STEP);
    layout.visibleRows = std::max(1, (area.height - TOP_MARGIN + ROW_GAP) / ROW_STEP);
    layout.left = area.left + std::max(0, (area.width - (layout.columns * COLUMN_STEP - COLUMN_GAP)) / 2);
    // Comes last, since lastFirstRow reads the page count, columns and visible rows set above.
    layout.firstRow = std::clamp(firstRow, 0, layout.lastFirstRow());
    return layout;
}

int PageGridLayout::lastFirstRow() const {
    return std::max(0, rowCount() - visibleRows);
}

int PageGridLayout::lastShownPage() const {
    return std::min(pageCount, (firstRow + visibleRows) * columns);
}

StripSlot PageGridLayout::boxOf(int page) const {
    const int index = page - 1;
    const int row = index / columns - firstRow;
    const int column = index % columns;
    StripSlot slot;
    slot.page = page;
    slot.left = left + column * COLUMN_STEP;
    slot.top = area.top + TOP_MARGIN + row * ROW_STEP;
    slot.width = BOX_WIDTH;
    slot.height = BOX_HEIGHT;
    return slot;
}

std::optional<int> PageGridLayout::pageAt(Vantor::Point point) const {
    const int x = point.x - left;
    const int y = point.y - area.top - TOP_MARGIN;
    // Negative offsets are refused first, because their remainder is negative too and would pass
    // as inside a box. The number under a box counts as its page; the gaps do not.
    if (x < 0 || y < 0 || x % COLUMN_STEP >= BOX_WIDTH || y % ROW_STEP >= BOX_HEIGHT + LABEL_HEIGHT) {
        return std::nullopt;
    }
    const int column = x / COLUMN_STEP;
    const int row = y / ROW_STEP;
    if (column >= columns || row >= visibleRows) {
        return std::nullopt;
    }
    const int page = (firstRow + row) * columns + column + 1;
    return page <= pageCount ? std::optional(page) : std::nullopt;
}

int PageGridLayout::firstRowShowing(int page) const {
    const int row = (page - 1) / columns;
    if (row < firstRow) {
        return row;
    }
    if (row >= firstRow + visibleRows) {
        // Puts the page's row at the bottom: row 4 with 3 visible rows gives a top row of 2.
        return row - visibleRows + 1;
    }
    return firstRow;
}

}  // namespace gui
