#include "engine/RemovePages.h"

#include "engine/PageSetRemoval.h"
#include "engine/ReadPdf.h"
#include "engine/SignedDocument.h"
#include "system/OutputFile.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// The writer's output. The flush at the end is OutputFile::close's.
class OutputFilePipeline final : public Pipeline {
public:
    explicit OutputFilePipeline(sys::OutputFile& output) : Pipeline("page removal output", nullptr), output(output) {}
    void write(unsigned char const* data, size_t length) override { output.write(data, length); }
    void finish() override {}

private:
    sys::OutputFile& output;
};

// Hands the writer's progress on, and stops the writing where the caller
// asked for it: the exception leaves QPDFWriter::write, and the output's
// temporary file is discarded.
class WriterProgress final : public QPDFWriter::ProgressReporter {
public:
    WriterProgress(const RemovalProgress& progress, bool reportsWriting)
        : progress(progress), reportsWriting(reportsWriting) {}
    void reportProgress(int percent) override {
        if (progress.stopRequested && progress.stopRequested()) {
            throw RemovalStopped();
        }
        if (reportsWriting && progress.written) {
            progress.written(percent);
        }
    }

private:
    const RemovalProgress& progress;
    const bool reportsWriting;
};

void stopIfAsked(const RemovalProgress& progress) {
    if (progress.stopRequested && progress.stopRequested()) {
        throw RemovalStopped();
    }
}

// Reads the input, takes away the pages `removedOf` marks for its page count
// and writes the rest to a temporary file for `target`, complete, synced and
// closed, but not yet in the target's place: the caller commits it. Fills
// the report's fields when one is given, and reports the writing to
// `progress` then (the removed pages' document is written silently, but
// stops as asked too).
std::unique_ptr<sys::OutputFile> writeRemainder(const std::string& inputFile, const sys::OutputTarget& target,
                                                const std::function<std::vector<bool>(int)>& removedOf,
                                                const char* password, const RemovalProgress& progress,
                                                RemovalReport* report) {
    std::unique_ptr<sys::OutputFile> output;
    // Joined (in its destructor at the latest) before the output it syncs is
    // discarded.
    std::future<void> closing;
    {
        QPDF document;
        readPdf(document, inputFile, password);
        stopIfAsked(progress);
        const int pageCount = static_cast<int>(document.getAllPages().size());
        const std::vector<bool> removed = removedOf(pageCount);
        if (report) {
            report->pageCountBefore = pageCount;
            report->inputWasSigned = isDigitallySigned(document);
            for (size_t index = 0; index < removed.size(); ++index) {
                if (removed[index]) {
                    report->removedPages.push_back(static_cast<int>(index) + 1);
                }
            }
            report->pagesRemoved = static_cast<int>(report->removedPages.size());
        }
        removePageSetAndReferences(document, removed);
        stopIfAsked(progress);

        output = std::make_unique<sys::OutputFile>(target);
        {
            OutputFilePipeline pipeline(*output);
            QPDFWriter writer(document);
            writer.setOutputPipeline(&pipeline);
            if (progress.written || progress.stopRequested) {
                writer.registerProgressReporter(std::make_shared<WriterProgress>(progress, report != nullptr));
            }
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

        if (report) {
            for (const QPDFExc& warning : document.getWarnings()) {
                report->warnings.emplace_back(warning.what());
            }
            report->inputWasRepaired = !report->warnings.empty();
        }
    }
    // The document, and with it the input file, is closed before the output
    // replaces what may be the same file.
    if (closing.valid()) {
        closing.get();
    }
    return output;
}

}  // namespace

RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile,
                                    const PageSelection& selection, const char* password,
                                    const std::optional<std::string>& removedPagesFile) {
    return removePagesWithReport(inputFile, outputFile, selection, password, RemovalProgress{}, removedPagesFile);
}

RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile,
                                    const PageSelection& selection, const char* password,
                                    const RemovalProgress& progress,
                                    const std::optional<std::string>& removedPagesFile) {
    const sys::OutputTarget target = sys::OutputTarget::check(outputFile);
    std::optional<sys::OutputTarget> removedTarget;
    std::unique_ptr<sys::OutputFile> removedOutput;
    if (removedPagesFile) {
        removedTarget = sys::OutputTarget::check(*removedPagesFile);
        // The removed pages first: the document of the pages that stay.
        removedOutput = writeRemainder(
            inputFile, *removedTarget,
            [&selection](int pageCount) {
                std::vector<bool> kept = selection.removedPages(pageCount);
                kept.flip();
                return kept;
            },
            password, progress, nullptr);
    }
    RemovalReport report;
    const std::unique_ptr<sys::OutputFile> output = writeRemainder(
        inputFile, target, [&selection](int pageCount) { return selection.removedPages(pageCount); }, password,
        progress, &report);
    // Both files are complete on the disk before either takes its place; the
    // removed pages' goes first, so that a failure there leaves the output
    // as it was, and the removed pages are never lost to a failure of the
    // output's own last step.
    if (removedOutput) {
        removedOutput->commit();
    }
    output->commit();
    return report;
}

void removePages(const std::string& inputFile, const std::string& outputFile, int startPage, int endPage) {
    removePagesWithReport(inputFile, outputFile, PageSelection::pageRange(startPage, endPage));
}

}  // namespace engine
