// libFuzzer target of the page-removal engine: what removePages does between
// reading the input and writing the output, on a document read from memory.
//
// Input: two bytes, the first and the last page to remove (each a signed
// byte, so that ranges before the first page and past the last one come up
// too), then the PDF.
//
// The library's own errors about a broken file are the expected outcome for
// most inputs, as they are in the tool, which shows them to the user; any
// other exception, a crash or a sanitizer report is a finding.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "RemovePages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return -1;  // not even a range: not worth keeping in the corpus
    }
    const int startPage = static_cast<int8_t>(data[0]);
    const int endPage = static_cast<int8_t>(data[1]);
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("fuzz input", reinterpret_cast<const char*>(data + 2), size - 2);
        const int pageCount = static_cast<int>(document.getAllPages().size());
        removePageRangeAndReferences(document, clampPageRange(startPage, endPage, pageCount));
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.write();
    } catch (const std::runtime_error&) {
        // QPDFExc and QPDFSystemError: the file is broken beyond repair.
    }
    return 0;
}
