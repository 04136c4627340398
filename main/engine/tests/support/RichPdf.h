#pragma once

// A document with everything that can point at a page, for the reference
// pruning tests and the fuzz target's seed corpus.

#include "engine/tests/support/PdfTestSupport.h"

namespace pdftest {

// A tagged, ten-page document with everything that can point at a page.
// Page n shows "Page n" and draws its own image; every object that belongs to
// page n alone carries /TestOwnerPage n.
//   bookmarks  Front (1) > Two (2, go-to action), Six (6, named in the names
//              tree); Seven (7) > Nine (9, named in /Dests), Eight (8, go-to
//              a named destination); Nowhere (no destination)
//   names      tree: chap6 -> 6, chap7 -> 7, chap8 -> 8, chap9 -> 9 (as << /D >>)
//              /Dests: nine -> 9, five -> 5
//   links      page 2: to 7 (/Dest), to 9 (go-to), to "chap7"; page 6: to 2
//   form       "alone" on page 6; "split" on pages 5 and 9; "kept" on page 1
//   structure  Document > P per page (MCID 0) and Link per link (OBJR)
//   labels     i, ii, iii, then 1, 2, ... from page 4
//   threads    "Story": beads on pages 4, 6 and 9; "Aside": a bead on page 7
//   open action  page 7
void writeRichPdf(const fs::path& path);

}  // namespace pdftest
