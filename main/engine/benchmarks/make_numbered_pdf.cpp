// make_numbered_pdf PAGES OUTPUT: a document of PAGES pages in a page tree of
// ten kids per node; page n shows "Page n" and carries a few kilobytes of its
// own content, as pages of a real document do.

#include <exception>
#include <iostream>
#include <string>

#include "engine/tests/support/PdfTestSupport.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " PAGES OUTPUT\n";
        return 2;
    }
    try {
        pdftest::writeNumberedPdf(argv[2], std::stoi(argv[1]), {.fanout = 10, .padding = 3000});
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
