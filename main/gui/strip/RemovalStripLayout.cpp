#include "gui/strip/RemovalStripLayout.h"

#include "engine/PageRange.h"

#include <algorithm>
#include <limits>

namespace gui {

namespace {

using strip::GAP;

// Places the slots left to right from the area's top-left corner.
class RowBuilder {
public:
    RowBuilder(StripArea area, int boxWidth, int boxHeight) : area(area), boxWidth(boxWidth), boxHeight(boxHeight) {
        layout.boxWidth = boxWidth;
        layout.boxHeight = boxHeight;
    }

    void page(StripSlot::Kind kind, int page) { add({kind, page, 0, x(), area.top, boxWidth, boxHeight}); }
    void leftOut(int count, int width) {
        add({StripSlot::Kind::leftOut, 0, count, x(), area.top, width, boxHeight});
    }
    StripLayout take() { return std::move(layout); }

private:
    int x() const { return layout.slots.empty() ? area.left : layout.slots.back().left + layout.slots.back().width + GAP; }
    void add(StripSlot slot) { layout.slots.push_back(slot); }

    StripArea area;
    int boxWidth;
    int boxHeight;
    StripLayout layout;
};

}  // namespace

std::vector<int> StripLayout::pagesToRender() const {
    std::vector<int> pages;
    for (const StripSlot::Kind kind : {StripSlot::Kind::removed, StripSlot::Kind::kept}) {
        for (const StripSlot& slot : slots) {
            if (slot.kind == kind) {
                pages.push_back(slot.page);
            }
        }
    }
    return pages;
}

const StripSlot* StripLayout::pageSlotAt(Vantor::Point point) const {
    for (const StripSlot& slot : slots) {
        if (slot.kind != StripSlot::Kind::leftOut && slot.contains(point)) {
            return &slot;
        }
    }
    return nullptr;
}

StripLayout layoutRemovalStrip(std::optional<int> pageCount, int startPage, int endPage, StripArea area) {
    using namespace strip;
    const int count = pageCount.value_or(std::numeric_limits<int>::max());
    const engine::PageIndexRange range = engine::clampPageRange(startPage, endPage, count);
    if (range.empty() || area.width <= 0) {
        return {};
    }
    // Indices from 0: the removed pages are range.begin + 1 .. range.end.
    const int removed = range.size();
    const bool keptBefore = range.begin > 0;
    const bool keptAfter = range.end < count;
    const int kept = (keptBefore ? 1 : 0) + (keptAfter ? 1 : 0);
    const int pages = removed + kept;

    // As high as the area allows, within the limits.
    const int heightLimit = std::clamp(area.height - LABEL_HEIGHT, boxHeightFor(MIN_BOX_WIDTH), MAX_BOX_HEIGHT);
    const int widthLimit = boxWidthFor(heightLimit);

    // Every page, in boxes as large as fit across.
    int boxWidth = (area.width + GAP) / std::min(pages, MAX_PAGES_ACROSS) - GAP;
    bool gap = pages > MAX_PAGES_ACROSS || boxWidth < MIN_BOX_WIDTH;
    int shownRemoved = removed;
    int leftOutWidth = 0;
    if (gap) {
        // Boxes for the kept pages and the fewest removed ones beside the
        // gap, up to a comfortable size; then as many pages as fit in boxes
        // of that size.
        const int fewest = kept + FEWEST_REMOVED_SHOWN;
        boxWidth = std::clamp((area.width - LEFT_OUT_WIDTH) / fewest - GAP, MIN_BOX_WIDTH, COMFORTABLE_BOX_WIDTH);
        boxWidth = std::min(boxWidth, widthLimit);
        leftOutWidth = LEFT_OUT_WIDTH;
        const int across = std::min((area.width - leftOutWidth) / (boxWidth + GAP), MAX_PAGES_ACROSS);
        // At least the first and the last removed page, however narrow.
        shownRemoved = std::max(2, across - kept);
        if (shownRemoved >= removed) {
            // They all fit after all, in these smaller boxes.
            shownRemoved = removed;
            gap = false;
        }
    }
    boxWidth = std::min(boxWidth, widthLimit);
    const int boxHeight = std::min(heightLimit, boxHeightFor(boxWidth));

    RowBuilder row(area, boxWidth, boxHeight);
    if (keptBefore) {
        row.page(StripSlot::Kind::kept, range.begin);
    }
    const int first = gap ? (shownRemoved + 1) / 2 : removed;
    for (int index = 0; index < first; ++index) {
        row.page(StripSlot::Kind::removed, range.begin + 1 + index);
    }
    if (gap) {
        const int last = shownRemoved - first;
        row.leftOut(removed - shownRemoved, leftOutWidth);
        // The last removed page is range.end (from 1), which may be INT_MAX.
        for (int index = last - 1; index >= 0; --index) {
            row.page(StripSlot::Kind::removed, range.end - index);
        }
    }
    if (keptAfter) {
        row.page(StripSlot::Kind::kept, range.end + 1);
    }
    return row.take();
}

}  // namespace gui
