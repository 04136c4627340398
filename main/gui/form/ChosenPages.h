#pragma once

#include "engine/PageRuns.h"
#include "engine/PageSelection.h"

namespace gui {

// The pages "Remove" takes away, as one value: the range of the two page
// fields, until pages are marked by sight (in the view of all pages, or by
// "Blank pages"); then those marks, until the fields are typed into again or
// another document is read. Either way it also holds them as the marks the
// view shows, cut to the document: kept up to date as the range, the marks
// or the page count change, so that a frame only looks at them.
class ChosenPages {
public:
    ChosenPages(int firstPage, int lastPage);

    // The fields' numbers in force; the range is in force again.
    void setRange(int firstPage, int lastPage);
    int firstPage() const { return first; }
    int lastPage() const { return last; }

    // The document's page count (0: none, or not known yet).
    void setPageCount(int pageCount);

    // These marks are in force from now on (pages past the document's end
    // are dropped).
    void mark(engine::PageRuns marks);
    // Whether marks are in force rather than the range.
    bool marked() const { return marksInForce; }
    // The range is in force again (another document: marks belong to the
    // one they were made in).
    void dropMarks();

    // The pages taken from the document, as marks: the marks in force, or
    // the range cut to the document.
    const engine::PageRuns& shown() const { return shownMarks; }
    // The pages for the engine: the range as such (the removal cuts it to
    // the document it reads), or the marks.
    engine::PageSelection selection() const;

private:
    void showRange();

    int first;
    int last;
    int pageCount = 0;
    bool marksInForce = false;
    engine::PageRuns shownMarks;
};

}  // namespace gui
