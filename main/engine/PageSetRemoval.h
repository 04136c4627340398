#pragma once

#include "engine/PageRange.h"

#include <cstddef>
#include <vector>

class QPDF;

namespace engine {

// The engine's own building blocks of a removal, below removePagesWithReport
// (RemovePages.h), which the front ends go through; here for the engine, its
// tests and its fuzz target.

// Removing any set of pages, not only a contiguous range: what a page
// selection (PageSelection.h) names.
//
// `removed` has one element per page of the document, in page order:
// removed[i] tells whether the page of 0-based index i goes. Any other size
// throws std::invalid_argument before the document is touched.

// Removes the pages marked in `removed` from the page tree of document in one
// linear pass. The document ends up exactly as removing the same pages one at
// a time with QPDF::removePage, from the last one down, leaves it: inherited
// attributes pushed down to the pages, a flat page tree whose root is every
// page's /Parent, and the library's page cache up to date. A root /Count that
// disagrees with the pages is corrected (with a warning of the document)
// where QPDF::removePage would give up. When no page is marked the document
// is left untouched.
void removePageSet(QPDF& document, const std::vector<bool>& removed);

// removePageSet, then every reference that would keep a removed page in the
// written document cut (see PdfReferencePruning.h): what removePagesWithReport
// does between reading and writing. First, even when no page is marked, a
// kept page tree entry that is not a dictionary (a damaged object) becomes a
// blank page, with a warning, so that the output's page tree holds only pages
// and every page keeps its number.
void removePageSetAndReferences(QPDF& document, const std::vector<bool>& removed);

// The pages of a document of pageCount pages that `range` holds, as the marks
// removePageSet takes; a range reaching past the document marks the pages it
// holds.
std::vector<bool> pageRangeMask(PageIndexRange range, std::size_t pageCount);

// removePageSet for the pages of a clamped range (clampPageRange,
// PageRange.h). An empty range leaves the document untouched. (One repair
// goes further than QPDF::removePage: in a damaged tree, a page keeps an
// inherited attribute its /Parent chain gives it where the descent from the
// root gives it none.)
void removePageRange(QPDF& document, PageIndexRange range);

// removePageSetAndReferences for the pages of a clamped range. An empty range
// leaves the document untouched (where removePageSetAndReferences, and so
// removePagesWithReport, first makes every kept page tree entry that is not
// a dictionary a blank page).
void removePageRangeAndReferences(QPDF& document, PageIndexRange range);

}  // namespace engine
