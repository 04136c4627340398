#pragma once

// Helpers of the page-removal tests: scratch folders, generated PDFs whose
// pages carry their own numbers, and reading results back. Running programs
// and calls in a child process: ProcessTestSupport.h.
//
// Compiled once, in page_removal_test_documents; a test includes the PDF
// library's headers of what it uses itself.

#include <qpdf/QPDFObjGen.hh>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QPDF;
class QPDFObjectHandle;
class QPDFWriter;

namespace pdftest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return path_; }
    // name is UTF-8.
    fs::path operator/(const std::string& name) const;

    // The names of the entries of the folder, sorted.
    std::set<std::string> entries() const { return entriesOf(path_); }

    static std::set<std::string> entriesOf(const fs::path& folder);

private:
    fs::path path_;
};

std::string readBytes(const fs::path& path);

void writeBytes(const fs::path& path, const std::string& bytes);

// The content stream of page `number`: it shows "Page <number>". `padding`
// bytes of incompressible filler make the page as large as a test needs.
std::string pageContent(int number, size_t padding);

struct FixtureOptions {
    // 0: a flat page tree. Otherwise a tree of intermediate /Pages nodes with
    // at most `fanout` kids each, with inherited /MediaBox, /Resources and
    // /Rotate on some of them.
    int fanout = 0;
    // Extra incompressible bytes in every page's content stream.
    size_t padding = 0;
};

// Adds `pageCount` pages, numbered from 1, to an empty document.
void addNumberedPages(QPDF& document, int pageCount, FixtureOptions options = {});

// Writes the document with a static ID, so that equal documents give equal bytes.
void writeDocument(QPDF& document, const fs::path& path, const std::function<void(QPDFWriter&)>& configure = {});

// Writes a PDF of `pageCount` pages; page n shows "Page n".
void writeNumberedPdf(const fs::path& path, int pageCount, FixtureOptions options = {},
                      const std::function<void(QPDFWriter&)>& configure = {});

// The number a page shows, from its content stream; -1 when it shows none.
int pageNumberOf(QPDFObjectHandle page);

// The numbers the pages of a PDF file show, in page order.
std::vector<int> pageNumbers(const fs::path& path);

// The number of page objects a document holds at all, in its page tree or
// not. In a written file, these are the pages its trailer reaches.
int pageObjectsIn(QPDF& document);

int pageObjectsInFile(const fs::path& path);

std::vector<int> numbersFromTo(int first, int last);

// The numbers 1..pageCount without first..last: the pages a removal keeps.
std::vector<int> withoutPages(int pageCount, int first, int last);

// Writes a numbered PDF whose cross-reference table points nowhere: the
// library rebuilds it from the objects, with a warning.
void writeRepairableDamagedPdf(const fs::path& path, int pageCount);

using ObjectSet = std::set<QPDFObjGen>;

// Every object reachable from `start`, not entering `barrier`. With
// skipPageParents, the /Parent of page tree nodes is not followed, so that a
// page does not reach every other page through the tree.
ObjectSet reachable(std::vector<QPDFObjectHandle> start, bool skipPageParents, const ObjectSet& barrier = {});

// How a call ended: the kind of exception ("" when none) and its message.
struct Outcome {
    std::string exceptionType;
    std::string message;
    int qpdfErrorCode = -1;
    bool threw() const { return !exceptionType.empty(); }
};

Outcome runCaught(const std::function<void()>& action);

}  // namespace pdftest
