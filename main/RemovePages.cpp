#include "RemovePages.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>

void removePages(const std::string& inputFile, const std::string& outputFile, int startPage, int endPage) {
    QPDF document;
    document.processFile(inputFile.c_str(), nullptr);
    const int pageCount = static_cast<int>(document.getAllPages().size());
    const int first = std::max(startPage, 1);
    const int last = std::min(endPage, pageCount);
    for (int page = last; page >= first; --page) {
        document.removePage(document.getAllPages().at(static_cast<size_t>(page - 1)));
    }
    QPDFWriter writer(document, outputFile.c_str());
    writer.write();
}
