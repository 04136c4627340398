/*
 * Keeps the state of the scrolling page grid: the focus, the anchor of Shift ranges, the top row
 * and the pages asked of the previews. Each update lays out the rows, asks for pictures of the
 * rows near the view and takes those that are finished. Clicks and keys work on the layout last
 * computed and edit the marks the caller passes in. Scrolling to a page set by show or reveal
 * waits for the next update, which knows the current area and page count.
 */
#include "gui/pageview/PageGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace gui {

namespace {

// Rows asked for beyond the ones shown: the user most likely scrolls on
// downwards, and may turn back one.
constexpr int ROWS_AHEAD = 2;
constexpr int ROWS_BEHIND = 1;

}  // namespace

void PageGrid::show(const engine::PageRuns& marks) {
    open = true;
    focus = marks.empty() ? 1 : marks.firstRuns(1).front().first;
    anchor = focus;
    focusRingShown = false;
    revealFocus = true;
}

void PageGrid::hide(preview::PagePreviews& previews) {
    open = false;
    thumbnails.clear();
    // First above last means that no page is wanted, so the next update with pages asks for them
    // afresh.
    wantedFirst = 1;
    wantedLast = 0;
    wantedBox = {};
    previews.want({}, {});
}

// Rounds to the nearest pixel: 60 units at a scale of 1.5 are 90 pixels.
int PageGrid::toPixels(int units) const {
    return pixelScale == 1.0f ? units : static_cast<int>(std::lround(units * pixelScale));
}

void PageGrid::update(const Request& request, preview::PagePreviews& previews) {
    if (request.document != document || request.pixelScale != pixelScale) {
        document = request.document;
        pixelScale = request.pixelScale;
        thumbnails.clear();
        // Without this reset, a new document with the same rows shown would look already asked
        // for, and its pictures would not be requested.
        wantedLast = 0;
        wantedBox = {};
    }
    shown = layoutPageGrid(request.area, request.pageCount, firstRow);
    if (revealFocus && request.pageCount > 0) {
        focus = std::clamp(focus, 1, request.pageCount);
        // A second layout, because the row of the focus depends on the columns that the first one
        // worked out for this area.
        shown = layoutPageGrid(request.area, request.pageCount, shown.firstRowShowing(focus));
        revealFocus = false;
    }
    // Keeps the row after clamping, so a smaller document or a larger area cannot leave a top row
    // past the end.
    firstRow = shown.firstRow;
    const preview::DocumentStatus status = previews.documentStatus();
    countsDisagree = status.state == preview::DocumentStatus::State::open && status.pageCount != request.pageCount;
    askForShownPages(request, previews);
    takeFinishedPictures(previews);
}

void PageGrid::askForShownPages(const Request& request, preview::PagePreviews& previews) {
    int first = 1;
    int last = 0;
    if (request.pageCount > 0) {
        // With 5 columns, 3 visible rows and pages 21 to 35 shown out of 100, this asks for 16 to
        // 45: one row above and two below, cut off at the document's ends.
        first = std::max(1, shown.firstShownPage() - ROWS_BEHIND * shown.columns);
        last = std::min(request.pageCount, shown.lastShownPage() + ROWS_AHEAD * shown.columns);
    }
    const preview::PreviewBox box{toPixels(page_grid::BOX_WIDTH), toPixels(page_grid::BOX_HEIGHT)};
    // The previews hear of a change only; a still view makes no new request each frame.
    if (first == wantedFirst && last == wantedLast && box == wantedBox) {
        return;
    }
    wantedFirst = first;
    wantedLast = last;
    wantedBox = box;
    // The pages shown first, top to bottom, then the rows below, then above.
    std::vector<int> pages;
    const int shownLast = std::min(last, shown.lastShownPage());
    for (int page = shown.firstShownPage(); page <= shownLast; ++page) {
        pages.push_back(page);
    }
    for (int page = shownLast + 1; page <= last; ++page) {
        pages.push_back(page);
    }
    for (int page = shown.firstShownPage() - 1; page >= first; --page) {
        pages.push_back(page);
    }
    // Pictures of pages no longer near the view go; the others stay.
    thumbnails.holdOnly(pages);
    previews.want(pages, box);
}

void PageGrid::takeFinishedPictures(preview::PagePreviews& previews) {
    // Finished pictures carry the box as the previews fitted it, so the wanted box is fitted the
    // same way before the two are compared.
    const preview::PreviewBox fitted = previews.fitBox(wantedBox);
    for (preview::FinishedPreview& finished : previews.takeFinished()) {
        // One of another size does not stand in here.
        if (finished.size == preview::PreviewSize::thumbnail && finished.box == fitted) {
            thumbnails.take(finished, true);
        }
    }
}

PageGrid::Picture PageGrid::pictureOf(int page) const {
    return countsDisagree ? Picture::empty : thumbnails.pictureOf(page);
}

bool PageGrid::click(Vantor::Point point, bool shift, engine::PageRuns& marked) {
    const std::optional<int> page = shown.pageAt(point);
    if (!page) {
        return false;
    }
    focus = *page;
    // Shift only adds marks and leaves the anchor alone: a click on 5, then Shift+click on 8 and
    // on 10, marks from 5 each time. A plain click toggles its page and becomes the new anchor.
    if (shift) {
        marked.set(anchor, *page, true);
    } else {
        marked.toggle(*page);
        anchor = *page;
    }
    return true;
}

bool PageGrid::move(Move where, bool shift, engine::PageRuns& marked) {
    if (shown.pageCount == 0) {
        return false;
    }
    const int columns = shown.columns;
    const int pageStep = columns * shown.visibleRows;
    int page = focus;
    switch (where) {
    case Move::left:
        page -= 1;
        break;
    case Move::right:
        page += 1;
        break;
    case Move::up:
        page -= columns;
        break;
    case Move::down:
        page += columns;
        break;
    case Move::pageUp:
        page -= pageStep;
        break;
    case Move::pageDown:
        page += pageStep;
        break;
    case Move::home:
        page = 1;
        break;
    case Move::end:
        page = shown.pageCount;
        break;
    }
    // A step that would leave the document stays where it is, except a
    // page's worth, which stops at the first or last page.
    if (page < 1 || page > shown.pageCount) {
        // With 12 pages in 5 columns and the focus on 9, down would give 14 and so stays on 9,
        // while a page down over 3 rows would give 24 and stops at 12.
        if (where != Move::pageUp && where != Move::pageDown) {
            page = focus;
        }
        page = std::clamp(page, 1, shown.pageCount);
    }
    // The first key shows the ring and moves it at once, as every key does.
    focusRingShown = true;
    focusOn(page);
    // A move without Shift leaves the anchor behind, so a later Shift+arrow marks from the page
    // last clicked or toggled, not from where the focus was.
    if (!shift) {
        return false;
    }
    marked.set(anchor, focus, true);
    return true;
}

bool PageGrid::toggleFocused(engine::PageRuns& marked) {
    if (shown.pageCount == 0) {
        return false;
    }
    focusRingShown = true;
    // The wheel may have scrolled the focused page out of view; this brings it back so that the
    // change is seen.
    focusOn(focus);
    marked.toggle(focus);
    anchor = focus;
    return true;
}

// Lays out again at once, so that further events in the same frame already meet the scrolled rows.
void PageGrid::focusOn(int page) {
    focus = page;
    firstRow = shown.firstRowShowing(page);
    shown = layoutPageGrid(shown.area, shown.pageCount, firstRow);
}

void PageGrid::reveal(int page) {
    focus = page;
    anchor = page;
    revealFocus = true;
}

void PageGrid::scrollRows(int rows) {
    shown = layoutPageGrid(shown.area, shown.pageCount, firstRow + rows);
    // Stores the clamped row: scrolling on past the end does not pile up rows that would have to
    // be scrolled back first.
    firstRow = shown.firstRow;
}

}  // namespace gui
