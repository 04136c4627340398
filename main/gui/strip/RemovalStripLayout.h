#pragma once

// Where the strip below "Remove" puts the thumbnails of the pages that
// "Remove" would take away, and of the kept page on each side of them: one
// row of equal boxes, left to right, each with its page number under it.
// When more pages are removed than fit across, the row shows the first and
// the last of them with a gap between, which stands for the ones left out.
// Pure arithmetic: the window (RemovalStrip) draws what this lays out.

#include "Point.h"
#include "gui/ToolLayout.h"

#include <optional>
#include <vector>

namespace gui {

struct StripSlot {
    enum class Kind {
        removed,  // a page "Remove" takes away
        kept,     // the page just before or after them, which stays
        leftOut,  // the gap for removed pages that do not fit across
    };
    Kind kind = Kind::removed;
    // removed, kept: the page, counted from 1.
    int page = 0;
    // leftOut: how many removed pages the gap stands for.
    int pagesLeftOut = 0;
    // The box a page's picture is fitted into, or the gap's box.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool contains(Vantor::Point point) const {
        return point.x >= left && point.x < left + width && point.y >= top && point.y < top + height;
    }
    bool operator==(const StripSlot&) const = default;
};

struct StripLayout {
    std::vector<StripSlot> slots;  // left to right
    // The size of every page's box.
    int boxWidth = 0;
    int boxHeight = 0;

    bool empty() const { return slots.empty(); }
    // The pages of the row in the order they are wanted: the removed ones
    // from left to right, then the kept ones.
    std::vector<int> pagesToRender() const;
    // The page slot (removed or kept) under the point, if any.
    const StripSlot* pageSlotAt(Vantor::Point point) const;
    bool operator==(const StripLayout&) const = default;
};

namespace strip {

// Room for the page number under each box.
inline constexpr int LABEL_HEIGHT = 24;
// Between two boxes.
inline constexpr int GAP = 10;
// Boxes are 3 wide to 4 high (about the shape of a letter or A4 page),
// between these sizes.
inline constexpr int MIN_BOX_WIDTH = 48;
inline constexpr int MAX_BOX_HEIGHT = 360;
// The gap is at least this wide, for its "…" and "12345 more".
inline constexpr int LEFT_OUT_WIDTH = 90;
// At most this many pages across, however wide the window: this bounds the
// pictures the window holds.
inline constexpr int MAX_PAGES_ACROSS = 40;
// With a gap: room for at least this many removed pages beside the kept
// ones (the first two and the last two), the boxes made smaller for them
// down to MIN_BOX_WIDTH.
inline constexpr int FEWEST_REMOVED_SHOWN = 4;
// With a gap, boxes grow up to this width (and the height that goes with
// it); a wider window then shows more pages across instead.
inline constexpr int COMFORTABLE_BOX_WIDTH = 96;

// The box height for a box width, and the other way round.
constexpr int boxHeightFor(int width) {
    return (width * 4 + 1) / 3;
}
constexpr int boxWidthFor(int height) {
    return height * 3 / 4;
}

}  // namespace strip

// The strip for removing startPage..endPage (as "Remove" clamps them,
// clampPageRange) from a document of pageCount pages, in `area`. Empty when
// the range removes no page. Without a page count, laid out as for a
// document long enough to hold the range and the page after it: the pages
// the strip will most likely want, before the count is known.
StripLayout layoutRemovalStrip(std::optional<int> pageCount, int startPage, int endPage, StripArea area);

}  // namespace gui
