#pragma once

// Damaged documents in which one object has two parts at once: something the
// pruning of references to a removed page would cut (a widget, a link, a
// structure element of the removed page...) that is also a kept page or what
// a kept page is shown with. For the tests of the pruning and the fuzz
// target's seed corpus.

#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <string>
#include <vector>

#include "engine/tests/support/PdfTestSupport.h"

namespace pdftest {

struct ThreePages {
    QPDFObjectHandle one, two, three;
};

// A malformed shape: gives an object of a three-page document a second part.
struct MalformedShape {
    const char* name;
    std::function<void(QPDF&, ThreePages)> make;  // handles: by value, their accessors are not const
};

QPDFObjectHandle pdfObject(const std::string& text);

QPDFObjectHandle fitPage(QPDFObjectHandle page);

// The font all pages share, as addNumberedPages makes it.
QPDFObjectHandle fontOf(QPDFObjectHandle page);

void addToStructureTree(QPDF& document, QPDFObjectHandle element);

// Each shape gives page 3, the one removed, something that leads the pruning
// to cut an object which page 2 or its font also is.
const std::vector<MalformedShape>& malformedShapes();

// Writes the three pages of addNumberedPages with `shape` made in them.
void writeMalformedPdf(const fs::path& path, const MalformedShape& shape);

}  // namespace pdftest
