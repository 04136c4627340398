#pragma once

#include "engine/PageList.h"
#include "engine/PageRuns.h"

#include <variant>
#include <vector>

namespace engine {

// Which pages a removal takes away: the pages that a page list (PageList.h),
// the window's page range (PageRange.h) or a set of marked pages
// (PageRuns.h) names, or, keepNamed, every page it does not name.
class PageSelection {
public:
    // The pages `pages` names, or, keepNamed, the others.
    explicit PageSelection(PageList pages, bool keepNamed = false);
    // The pages startPage to endPage of the window's range (counted from 1,
    // both ends included, cut to the document as clampPageRange cuts them),
    // or, keepNamed, the others. The one way to select the range.
    static PageSelection pageRange(int startPage, int endPage, bool keepNamed = false);
    // The pages marked in `pages` (pages past the document's end name
    // nothing), or, keepNamed, the others.
    static PageSelection markedPages(PageRuns pages, bool keepNamed = false);

    // Whether the selection names the document's blank pages (the page-list
    // item "blank"), which the front end finds and gives withBlankPages
    // before the removal.
    bool needsBlankPages() const;
    // The same selection, with the blank pages of the document it is for
    // (element i: the page of index i is blank).
    PageSelection withBlankPages(std::vector<bool> blankPages) const;

    // For a document of pageCount pages: element i tells whether the page of
    // 0-based index i goes. std::logic_error for a selection that needs the
    // blank pages and was not given them for pageCount pages.
    std::vector<bool> removedPages(int pageCount) const;

private:
    struct Range {
        int startPage = 0;
        int endPage = 0;
    };

    PageSelection(std::variant<PageList, Range, PageRuns> named, bool keepNamed);

    std::variant<PageList, Range, PageRuns> named;
    bool keepNamed = false;
    std::vector<bool> blankPages;
};

}  // namespace engine
