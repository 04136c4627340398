#pragma once

#include <string>
#include <vector>

class QPDF;

namespace engine {

// What a page draws, as far as its content tells without rendering it: the
// first, cheap stage of finding blank pages. The second stage renders the
// pages this one cannot decide (the render worker's ink measure).
enum class PageMarks {
    // Draws nothing that can show: no content, or only operators that set
    // state, paths that are not painted or painted white, text that is
    // invisible or white, and no annotation with an appearance. Blank.
    none,
    // Shows dark text of a readable size inside the page, in a plain font,
    // neither clipped, hidden by optional content, blended nor painted over
    // afterwards, of more estimated ink than twice the threshold: not blank,
    // whatever a rendering would show.
    surelyInk,
    // Anything else (pictures, paths, shadings, light or odd text, forms
    // that cannot be followed, content that does not parse): render it.
    undecided,
};

// Looks at every page of a document in page order. inkFraction is the blank
// pages' threshold as a fraction of the page's area (0.0001 for 0.01 %):
// text counts as surelyInk only when its estimated ink is at least twice
// that, so that a stricter threshold leaves more pages to the rendering.
std::vector<PageMarks> scanPageMarks(QPDF& document, double inkFraction);

// The same for a file (UTF-8 path) read with readPdf (ReadPdf.h); throws
// what readPdf throws.
std::vector<PageMarks> scanPageMarks(const std::string& inputFile, const char* password, double inkFraction);

}  // namespace engine
