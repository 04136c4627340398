#pragma once

#include "engine/PageRuns.h"
#include "engine/PageSelection.h"

namespace gui {

// The pages "Remove" takes away, as one value: the range of the two page
// fields, until pages are marked by sight (in the view of all pages, or by
// "Blank pages"); then those marks, until the fields are typed into again or
// another document is read. The view shows either as marks.
class ChosenPages {
public:
    ChosenPages(int firstPage, int lastPage) : first(firstPage), last(lastPage) {}

    // The fields' numbers in force; the range is in force again.
    void setRange(int firstPage, int lastPage);
    int firstPage() const { return first; }
    int lastPage() const { return last; }

    // These marks are in force from now on.
    void mark(engine::PageRuns marks);
    // Whether marks are in force rather than the range.
    bool marked() const { return marksInForce; }
    // The range is in force again (another document: marks belong to the
    // one they were made in).
    void dropMarks();

    // The pages taken from a document of `pageCount` pages, as marks: the
    // marks in force, or the range cut to the document.
    engine::PageRuns pagesOf(int pageCount) const;
    // The same for the engine.
    engine::PageSelection selection() const;

private:
    int first;
    int last;
    bool marksInForce = false;
    engine::PageRuns marks;
};

}  // namespace gui
