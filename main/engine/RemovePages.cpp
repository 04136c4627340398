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
    explicit WriterProgress(const RemovalProgress& progress) : progress(progress) {}
    void reportProgress(int percent) override {
        if (progress.stop.stop_requested()) {
            throw RemovalStopped();
        }
        if (progress.written) {
            progress.written(percent);
        }
    }

private:
    const RemovalProgress& progress;
};

void stopIfAsked(const RemovalProgress& progress) {
    if (progress.stop.stop_requested()) {
        throw RemovalStopped();
    }
}

}  // namespace

RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile,
                                    const PageSelection& selection, const char* password) {
    return removePagesWithReport(inputFile, outputFile, selection, password, RemovalProgress{});
}

RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile,
                                    const PageSelection& selection, const char* password,
                                    const RemovalProgress& progress) {
    const sys::OutputTarget target = sys::OutputTarget::check(outputFile);
    RemovalReport report;
    std::optional<sys::OutputFile> output;
    // Joined (in its destructor at the latest) before the output it syncs is
    // discarded.
    std::future<void> closing;
    {
        QPDF document;
        readPdf(document, inputFile, password);
        stopIfAsked(progress);
        report.pageCountBefore = static_cast<int>(document.getAllPages().size());
        report.inputWasSigned = isDigitallySigned(document);
        const std::vector<bool> removed = selection.removedPages(report.pageCountBefore);
        for (size_t index = 0; index < removed.size(); ++index) {
            if (removed[index]) {
                report.removedPages.push_back(static_cast<int>(index) + 1);
            }
        }
        report.pagesRemoved = static_cast<int>(report.removedPages.size());
        removePageSetAndReferences(document, removed);
        stopIfAsked(progress);

        output.emplace(target);
        {
            OutputFilePipeline pipeline(*output);
            QPDFWriter writer(document);
            writer.setOutputPipeline(&pipeline);
            if (progress.written || progress.stop.stop_possible()) {
                writer.registerProgressReporter(std::make_shared<WriterProgress>(progress));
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
    removePagesWithReport(inputFile, outputFile, PageSelection::pageRange(startPage, endPage));
}

}  // namespace engine
