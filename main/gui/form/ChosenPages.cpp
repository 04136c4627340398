#include "gui/form/ChosenPages.h"

#include "engine/PageRange.h"

#include <utility>

namespace gui {

void ChosenPages::setRange(int firstPage, int lastPage) {
    first = firstPage;
    last = lastPage;
    dropMarks();
}

void ChosenPages::mark(engine::PageRuns newMarks) {
    marks = std::move(newMarks);
    marksInForce = true;
}

void ChosenPages::dropMarks() {
    marks.clear();
    marksInForce = false;
}

engine::PageRuns ChosenPages::pagesOf(int pageCount) const {
    if (marksInForce) {
        engine::PageRuns cut = marks;
        cut.cutAfter(pageCount);
        return cut;
    }
    const engine::PageIndexRange range = engine::clampPageRange(first, last, pageCount);
    return range.empty() ? engine::PageRuns() : engine::PageRuns::range(range.begin + 1, range.end);
}

engine::PageSelection ChosenPages::selection() const {
    return marksInForce ? engine::PageSelection::markedPages(marks) : engine::PageSelection::pageRange(first, last);
}

}  // namespace gui
