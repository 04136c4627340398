/*
 * Holds a range and, beside it, the marks to show, with one flag that says which of the two is in
 * force. Marking leaves the range's numbers as they are, so dropping the marks can work the shown
 * pages out again from them.
 */
#include "gui/form/ChosenPages.h"

#include "engine/PageRange.h"

#include <utility>

namespace gui {

ChosenPages::ChosenPages(int firstPage, int lastPage) : first(firstPage), last(lastPage) {}

void ChosenPages::setRange(int firstPage, int lastPage) {
    first = firstPage;
    last = lastPage;
    dropMarks();
}

void ChosenPages::setPageCount(int count) {
    pageCount = count;
    if (marksInForce) {
        // This cut is lasting: marks lost to a smaller count stay lost when it grows, unlike a
        // range.
        shownMarks.cutAfter(pageCount);
    } else {
        showRange();
    }
}

void ChosenPages::mark(engine::PageRuns marks) {
    marks.cutAfter(pageCount);
    shownMarks = std::move(marks);
    marksInForce = true;
}

void ChosenPages::dropMarks() {
    marksInForce = false;
    showRange();
}

void ChosenPages::showRange() {
    const engine::PageIndexRange range = engine::clampPageRange(first, last, pageCount);
    shownMarks = range.empty() ? engine::PageRuns() : engine::PageRuns::range(range.begin + 1, range.end);
}

engine::PageSelection ChosenPages::selection() const {
    return marksInForce ? engine::PageSelection::markedPages(shownMarks)
                        : engine::PageSelection::pageRange(first, last);
}

}  // namespace gui
