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

// removePageSet, then the kept pages' resources that removed pages share
// trimmed to what the kept pages draw (SharedResources.h), and every
// reference that would keep a removed page in the written document cut (see
// PdfReferencePruning.h): what removePagesWithReport does between reading and
// writing. First, even when no page is marked, a kept page tree entry that is
// not a dictionary (a damaged object) becomes a blank page, with a warning,
// so that the output's page tree holds only pages and every page keeps its
// number; and a signed document loses its signatures even when no page is
// marked: the output is rewritten all the same.
void removePageSetAndReferences(QPDF& document, const std::vector<bool>& removed);

// The pages of a document of pageCount pages that `range` holds, as the marks
// removePageSet takes; a range reaching past the document marks the pages it
// holds.
std::vector<bool> pageRangeMask(PageIndexRange range, std::size_t pageCount);

}  // namespace engine
