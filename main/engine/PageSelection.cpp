/*
 * Turns a page list, a range or marked runs into one mask with an element per page, true where the
 * page goes. The alternative held in the variant decides how the mask is built, and keepNamed
 * inverts it last. Only a page list can need blank pages, handed over through withBlankPages
 * before removedPages.
 */
#include "engine/PageSelection.h"

#include "engine/PageRange.h"
#include "engine/PageSetRemoval.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

PageSelection::PageSelection(PageList pages, bool keepNamed) : named(std::move(pages)), keepNamed(keepNamed) {}

PageSelection::PageSelection(std::variant<PageList, Range, PageRuns> named, bool keepNamed)
    : named(std::move(named)), keepNamed(keepNamed) {}

PageSelection PageSelection::pageRange(int startPage, int endPage, bool keepNamed) {
    return PageSelection(Range{startPage, endPage}, keepNamed);
}

PageSelection PageSelection::markedPages(PageRuns pages, bool keepNamed) {
    return PageSelection(std::move(pages), keepNamed);
}

bool PageSelection::needsBlankPages() const {
    const auto* list = std::get_if<PageList>(&named);
    return list && list->needsBlankPages();
}

PageSelection PageSelection::withBlankPages(std::vector<bool> blank) const {
    PageSelection selection = *this;
    selection.blankPages = std::move(blank);
    return selection;
}

std::vector<bool> PageSelection::removedPages(int pageCount) const {
    std::vector<bool> marked;
    if (const auto* range = std::get_if<Range>(&named)) {
        // A negative pageCount becomes 0 before the cast, which would otherwise wrap to a huge
        // size.
        marked = pageRangeMask(clampPageRange(range->startPage, range->endPage, pageCount),
                               static_cast<std::size_t>(std::max(pageCount, 0)));
    } else if (const auto* runs = std::get_if<PageRuns>(&named)) {
        marked.assign(static_cast<std::size_t>(std::max(pageCount, 0)), false);
        for (const PageRuns::Run& run : runs->runs()) {
            // Cut at both ends to stay inside the mask: run 3-8 of 5 pages marks indices 2 to 4.
            for (int page = std::max(run.first, 1); page <= std::min(run.last, pageCount); ++page) {
                marked[static_cast<std::size_t>(page - 1)] = true;
            }
        }
    } else {
        marked = std::get<PageList>(named).resolveMask(pageCount, blankPages);
    }
    if (keepNamed) {
        // Names outside the document are gone by now: range 9-12 of 5 pages marks nothing, so all
        // 5 go.
        marked.flip();
    }
    return marked;
}

}  // namespace engine
