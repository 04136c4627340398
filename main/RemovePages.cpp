#include "RemovePages.h"

#include "BackgroundWriter.h"
#include "BufferedFileInput.h"
#include "PdfReferencePruning.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

OutputWriteError::OutputWriteError(const std::string& outputFile, const std::string& reason)
    : std::runtime_error("Cannot write \"" + outputFile + "\": " + reason), file(outputFile), why(reason) {}

PageIndexRange clampPageRange(int startPage, int endPage, int pageCount) {
    PageIndexRange range;
    range.begin = std::max(startPage, 1) - 1;
    range.end = std::min(endPage, pageCount);
    if (range.empty()) {
        range = {};
    }
    return range;
}

namespace {

// The library pushes the inherited attributes down the page tree from its
// root. In a damaged tree, a page's /Parent chain can lead to an attribute the
// descent from the root does not pass (the node that holds it is not among
// the kids of the nodes above it); a reader that climbs /Parent shows the page
// with it, and once the tree is flat nothing would lead there any more. The
// page keeps it then. In a sound tree both ways agree and this adds nothing.
void pushInheritedAttributesToPages(QPDF& document) {
    struct Climbed {
        QPDFObjectHandle page;
        const char* key;
        QPDFObjectHandle value;
    };
    static const char* const inheritable[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};
    std::vector<Climbed> climbed;
    for (QPDFObjectHandle page : document.getAllPages()) {
        if (!page.isDictionary()) {
            continue;
        }
        for (const char* key : inheritable) {
            if (!page.hasKey(key)) {
                QPDFObjectHandle value = QPDFPageObjectHelper(page).getAttribute(key, false);
                if (!value.isNull()) {
                    climbed.push_back({page, key, value});
                }
            }
        }
    }
    document.pushInheritedAttributesToPage();
    for (Climbed& found : climbed) {
        if (!found.page.hasKey(found.key)) {
            found.page.replaceKey(found.key, found.value);
        }
    }
}

}  // namespace

void removePageRange(QPDF& document, PageIndexRange range) {
    if (range.empty()) {
        return;
    }
    // What QPDF::removePage does before its first removal: push the inherited
    // attributes down to the pages and make the root of the page tree the
    // parent of every page...
    pushInheritedAttributesToPages(document);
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
    kept.reserve(pages.size());  // not less the range: a damaged tree may list fewer pages than were counted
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

namespace {

// The library lists a page tree entry that is not a dictionary (an object too
// damaged to read comes out as null) as a page, and so does the page count
// the user chose the range from; written back, no reader could list the
// pages of the output. Each such entry that the removal of `removed` keeps
// gives its place to a new blank page, so that every page keeps its number,
// as large as the page before it. The entry itself is left as it is: other
// objects may refer to it (a damaged tree's root may name it its /Parent),
// and what they mean must not change. The tree is flattened on the way, as
// the removal does anyway.
void mendKeptPagesThatAreNotDictionaries(QPDF& document, PageIndexRange removed) {
    const auto isKept = [&](size_t index) {
        return static_cast<int>(index) < removed.begin || static_cast<int>(index) >= removed.end;
    };
    std::vector<QPDFObjectHandle> pages = document.getAllPages();
    bool any = false;
    for (size_t index = 0; index < pages.size() && !any; ++index) {
        any = isKept(index) && !pages[index].isDictionary();
    }
    if (!any) {
        return;
    }
    pushInheritedAttributesToPages(document);
    pages = document.getAllPages();
    QPDFObjectHandle root = document.getRoot().getKey("/Pages");
    QPDFObjectHandle mediaBox = QPDFObjectHandle::parse("[0 0 612 792]");  // US Letter, before any page's size
    for (size_t index = 0; index < pages.size(); ++index) {
        QPDFObjectHandle page = pages[index];
        if (page.isDictionary()) {
            page.replaceKey("/Parent", root);
            if (page.getKey("/MediaBox").isArray()) {
                mediaBox = page.getKey("/MediaBox");
            }
            continue;
        }
        if (!isKept(index)) {
            continue;
        }
        document.warn(qpdf_e_pages, "page tree", 0,
                      "page " + std::to_string(index + 1) + " is " + page.getTypeName() +
                          ", not a page dictionary; replaced by a blank page");
        QPDFObjectHandle blank = document.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
        blank.replaceKey("/MediaBox", mediaBox.isIndirect() ? mediaBox : mediaBox.shallowCopy());
        blank.replaceKey("/Parent", root);
        pages[index] = blank;
    }
    root.replaceKey("/Kids", QPDFObjectHandle::newArray(pages));
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(pages.size())));
    document.updateAllPagesCache();
}

}  // namespace

void removePageRangeAndReferences(QPDF& document, PageIndexRange range) {
    mendKeptPagesThatAreNotDictionaries(document, range);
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

std::string systemReason(int error) {
    return std::strerror(error);
}

// The output location: where the temporary file goes and what it replaces.
struct OutputTarget {
    std::string name;  // as the caller gave it, for messages
    fs::path path;     // the file that is replaced (a symbolic link is followed)
    fs::path directory;
};

// Fails at once, before the input is read, when the output cannot be written
// where it is asked for.
OutputTarget checkOutputTarget(const std::string& outputFile) {
    OutputTarget target{outputFile, fs::path(outputFile), {}};
    if (outputFile.empty()) {
        throw OutputWriteError(outputFile, "no output file was given");
    }
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(target.path, error))) {
        target.path = fs::weakly_canonical(target.path, error);
        if (error) {
            throw OutputWriteError(outputFile, error.message());
        }
    }
    target.directory = target.path.parent_path().empty() ? fs::path(".") : target.path.parent_path();
    const fs::file_status directoryStatus = fs::status(target.directory, error);
    if (!fs::exists(directoryStatus)) {
        throw OutputWriteError(outputFile, "the folder \"" + target.directory.string() + "\" does not exist");
    }
    if (!fs::is_directory(directoryStatus)) {
        throw OutputWriteError(outputFile, "\"" + target.directory.string() + "\" is not a folder");
    }
    if (::access(target.directory.c_str(), W_OK | X_OK) != 0) {
        throw OutputWriteError(outputFile, "the folder \"" + target.directory.string() +
                                               "\" is not writable: " + systemReason(errno));
    }
    const fs::file_status status = fs::status(target.path, error);
    if (fs::is_directory(status)) {
        throw OutputWriteError(outputFile, "it is a folder");
    }
    // The file is replaced by a rename, which its own permissions would not
    // stop: honour them as writing into it would.
    if (fs::exists(status) && ::access(target.path.c_str(), W_OK) != 0) {
        throw OutputWriteError(outputFile, systemReason(errno));
    }
    return target;
}

// A temporary file in the output's folder that becomes the output only when
// commit() succeeds; otherwise it is closed and removed.
class TemporaryOutput {
public:
    explicit TemporaryOutput(const OutputTarget& target) : target(target) {
        std::random_device random;
        const std::string stem = target.path.filename().string();
        for (int attempt = 0; descriptor < 0; ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
            path = target.directory / (stem + suffix);
            descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor < 0 && (errno != EEXIST || attempt == 100)) {
                const int error = errno;
                path.clear();
                throw OutputWriteError(target.name, "cannot create a temporary file in \"" +
                                                        target.directory.string() + "\": " + systemReason(error));
            }
        }
        // An output that is replaced keeps its permissions.
        struct stat existing {};
        if (::stat(target.path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
            ::fchmod(descriptor, existing.st_mode & 07777);
        }
        try {
            writer.emplace(descriptor);
        } catch (...) {
            discard();
            throw;
        }
    }

    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    ~TemporaryOutput() { discard(); }

    // Writing stops at the first failure, which is thrown; a write while the
    // stack unwinds (the writer's pipelines flush in their destructors) only
    // records it, as a throw there would end the program.
    void write(const unsigned char* data, size_t length) {
        if (!writer || length == 0) {
            return;
        }
        if (!writer->write(data, length)) {
            const int error = writer->error();
            discard();
            failure = error;
            if (std::uncaught_exceptions() == 0) {
                fail(error);
            }
        }
    }

    // Writes what is left, syncs and closes the temporary file, checking each
    // step.
    void close() {
        if (!writer) {
            fail(failure);
        }
        if (!writer->flush()) {
            fail(writer->error());
        }
        writer.reset();
        if (::fsync(descriptor) != 0) {
            fail(errno);
        }
        const int closing = descriptor;
        descriptor = -1;
        if (::close(closing) != 0) {
            fail(errno);
        }
    }

    // Renames the closed temporary file over the output.
    void commit() {
        if (::rename(path.c_str(), target.path.c_str()) != 0) {
            fail(errno);
        }
        path.clear();
        // Make the rename itself durable; the output is complete either way.
        const int directory = ::open(target.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory >= 0) {
            ::fsync(directory);
            ::close(directory);
        }
    }

private:
    [[noreturn]] void fail(int error) {
        discard();
        throw OutputWriteError(target.name, systemReason(error));
    }

    void discard() noexcept {
        writer.reset();
        if (descriptor >= 0) {
            ::close(descriptor);
            descriptor = -1;
        }
        if (!path.empty()) {
            ::unlink(path.c_str());
            path.clear();
        }
    }

    const OutputTarget& target;
    fs::path path;
    int descriptor = -1;
    // Writes in chunks of 1 MiB: the C library's stream would write in steps
    // of 4 KiB, and on the caller's thread.
    std::optional<BackgroundWriter> writer;
    int failure = 0;
};

// The writer's output. The flush at the end is TemporaryOutput::close's.
class CheckedOutputPipeline final : public Pipeline {
public:
    explicit CheckedOutputPipeline(TemporaryOutput& output) : Pipeline("page removal output", nullptr), output(output) {}
    void write(unsigned char const* data, size_t length) override { output.write(data, length); }
    void finish() override {}

private:
    TemporaryOutput& output;
};

}  // namespace

RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile, int startPage,
                                    int endPage) {
    return removePagesWithReport(inputFile, outputFile, startPage, endPage, nullptr);
}

RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile, int startPage,
                                    int endPage, const char* password) {
    const OutputTarget target = checkOutputTarget(outputFile);
    RemovalReport report;
    std::optional<TemporaryOutput> output;
    // Joined (in its destructor at the latest) before the output it syncs is
    // discarded.
    std::future<void> closing;
    {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processInputSource(std::make_shared<BufferedFileInput>(inputFile), password);
        report.pageCountBefore = static_cast<int>(document.getAllPages().size());
        const PageIndexRange range = clampPageRange(startPage, endPage, report.pageCountBefore);
        report.pagesRemoved = range.size();
        removePageRangeAndReferences(document, range);

        output.emplace(target);
        {
            CheckedOutputPipeline pipeline(*output);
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
