#include "RemovePages.h"

#include "OutputFile.h"
#include "PdfReferencePruning.h"
#include "ReadPdf.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <future>
#include <numeric>
#include <optional>
#include <system_error>

PageIndexRange clampPageRange(int startPage, int endPage, int pageCount) {
    PageIndexRange range;
    range.begin = std::max(startPage, 1) - 1;
    range.end = std::min(endPage, pageCount);
    if (range.empty()) {
        range = {};
    }
    return range;
}

void removePageRange(QPDF& document, PageIndexRange range) {
    if (range.empty()) {
        return;
    }
    // What QPDF::removePage does before its first removal: push the inherited
    // attributes down to the pages and make the root of the page tree the
    // parent of every page...
    document.pushInheritedAttributesToPage();
    const std::vector<QPDFObjectHandle> pages = document.getAllPages();
    QPDFObjectHandle root = document.getRoot().getKey("/Pages");
    // QPDF::removePage gives up on a page tree whose /Count is wrong, with a
    // bare runtime_error; mend it instead, as a repair of the input (the one
    // way in which the result differs from QPDF::removePage's).
    QPDFObjectHandle count = root.getKey("/Count");
    if (!count.isInteger() || count.getIntValue() != static_cast<long long>(pages.size())) {
        document.warn(qpdf_e_pages, "page tree root", 0,
                      "/Count is " + count.unparse() + " but the page tree holds " + std::to_string(pages.size()) +
                          " pages; corrected");
    }
    std::vector<QPDFObjectHandle> kept;
    kept.reserve(pages.size() - static_cast<size_t>(range.size()));
    for (size_t index = 0; index < pages.size(); ++index) {
        QPDFObjectHandle page = pages[index];
        page.replaceKey("/Parent", root);
        if (static_cast<int>(index) < range.begin || static_cast<int>(index) >= range.end) {
            kept.push_back(page);
        }
    }
    // ... and what all its removals together leave: the kept pages as the
    // root's only kids.
    root.replaceKey("/Kids", QPDFObjectHandle::newArray(kept));
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(kept.size())));
    document.updateAllPagesCache();
}

void removePageRangeAndReferences(QPDF& document, PageIndexRange range) {
    if (range.empty()) {
        return;
    }
    const std::vector<QPDFObjectHandle> pagesBefore = document.getAllPages();
    removePageRange(document, range);
    std::vector<bool> removed(pagesBefore.size(), false);
    std::fill(removed.begin() + range.begin, removed.begin() + range.end, true);
    pruneReferencesToRemovedPages(document, pagesBefore, removed);
}

namespace {

// The writer's output. The flush at the end is OutputFile::close's.
class OutputFilePipeline final : public Pipeline {
public:
    explicit OutputFilePipeline(OutputFile& output) : Pipeline("page removal output", nullptr), output(output) {}
    void write(unsigned char const* data, size_t length) override { output.write(data, length); }
    void finish() override {}

private:
    OutputFile& output;
};

}  // namespace

RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile, int startPage,
                                    int endPage) {
    return removePagesWithReport(inputFile, outputFile, startPage, endPage, nullptr);
}

RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile, int startPage,
                                    int endPage, const char* password) {
    const OutputTarget target = OutputTarget::check(outputFile);
    RemovalReport report;
    std::optional<OutputFile> output;
    // Joined (in its destructor at the latest) before the output it syncs is
    // discarded.
    std::future<void> closing;
    {
        QPDF document;
        readPdf(document, inputFile, password);
        report.pageCountBefore = static_cast<int>(document.getAllPages().size());
        const PageIndexRange range = clampPageRange(startPage, endPage, report.pageCountBefore);
        report.pagesRemoved = range.size();
        report.removedPages.resize(static_cast<size_t>(range.size()));
        std::iota(report.removedPages.begin(), report.removedPages.end(), range.begin + 1);
        removePageRangeAndReferences(document, range);

        output.emplace(target);
        {
            OutputFilePipeline pipeline(*output);
            QPDFWriter writer(document);
            writer.setOutputPipeline(&pipeline);
            writer.write();
        }
        // The last write, the sync to disk and the close wait for the disk;
        // the document's teardown (a walk over every object it read) needs
        // only the processor: let them run side by side.
        try {
            closing = std::async(std::launch::async, [&output] { output->close(); });
        } catch (const std::system_error&) {
            // No second thread to be had: close here, before the teardown.
            output->close();
        }

        for (const QPDFExc& warning : document.getWarnings()) {
            report.warnings.emplace_back(warning.what());
        }
        report.inputWasRepaired = !report.warnings.empty();
    }
    // The document, and with it the input file, is closed before the output
    // replaces what may be the same file.
    if (closing.valid()) {
        closing.get();
    }
    output->commit();
    return report;
}

void removePages(const std::string& inputFile, const std::string& outputFile, int startPage, int endPage) {
    removePagesWithReport(inputFile, outputFile, startPage, endPage);
}
