#pragma once

namespace engine {

// The window's page range: pages startPage to endPage, counted from 1, both
// ends included, cut to the document. 0 and below stand before the first
// page, a number past the last page names nothing, and a start after the end
// names no page at all. removePages removes these pages; PageSelection
// (PageSelection.h) names them for the removal, and the window's line beside
// "Remove" and its strip show them.

// The pages of the range in a document, as 0-based page indices [begin, end).
struct PageIndexRange {
    int begin = 0;
    int end = 0;
    bool empty() const { return end <= begin; }
    int size() const { return empty() ? 0 : end - begin; }
};

// The range startPage..endPage in a document of pageCount pages: begin =
// max(startPage, 1) - 1, end = min(endPage, pageCount); {0, 0} when it holds
// no page of the document. Takes constant time, so that a document of any
// length (INT_MAX pages for one whose length is not known yet) costs nothing.
PageIndexRange clampPageRange(int startPage, int endPage, int pageCount);

}  // namespace engine
