#pragma once

#include "engine/PageSelection.h"
#include "system/OutputFile.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Reads the PDF at inputFile, removes pages startPage..endPage (counted from
// 1, both ends included, clamped to the document: the window's page range,
// PageRange.h) and writes the rest to outputFile.
//
// The removed pages are really gone from the output: bookmarks, named
// destinations, links, form fields, the structure tree and the open action are
// cut loose from them and page labels rewritten (see PdfReferencePruning.h),
// and resources that kept pages share with them (or inherit) no longer name
// what only the removed pages drew (SharedResources.h), so nothing only they
// used is written. A digitally signed document loses its signatures, whose
// appearances stay visible: a rewritten document cannot keep them valid
// (SignedDocument.h); RemovalReport::inputWasSigned tells.
//
// The input is read through a window of the file kept in memory
// (BufferedFileInput.h), not as a whole, so memory does not grow with the
// size of its images.
//
// Paths are UTF-8. The output is written to a temporary file next to
// outputFile, which takes its place only once it is complete and synced to
// disk (OutputFile.h), so
// - outputFile may name the same file as inputFile;
// - the input file is never changed;
// - on any failure no partial file is left behind and an existing outputFile
//   is left as it was.
// The writing itself runs on a second thread (BackgroundWriter.h), beside the
// library's work, and the final sync overlaps the document's teardown; both
// threads end before removePages returns or throws, and where no thread can be
// had the caller's does the work.
//
// For the whole process: linking this routine makes mimalloc the program's
// allocator (malloc and operator new) in place of the C library's. With the
// C library's, the writer's buffer for each large stream was mapped and
// unmapped, or the heap's top given back and taken again around it, depending
// on the heap's layout alone (the length of the output's name tipped it), and
// allocating and freeing the many small objects of a document made the whole
// removal take a quarter more instructions.
//
// Exceptions (everything is released and the temporary file removed first):
// - OutputWriteError (OutputFile.h): the output cannot be written. Checked
//   before the input is read: the output's directory is missing or not
//   writable, the output path is a directory, or an existing output file is
//   read-only. After the removal: the temporary file cannot be created, a
//   write, the flush, the sync to disk, the close or the final rename fails
//   (disk full, file size limit, I/O error, ...).
// - QPDFExc (qpdf/QPDFExc.hh), the library's own error, unchanged; getErrorCode():
//     qpdf_e_password      the input needs a password to be opened;
//     qpdf_e_damaged_pdf   the input is not a PDF, or is damaged beyond what the
//                          library can repair (also for damage that is only
//                          found while the pages are copied to the output);
//     qpdf_e_pages         the input's page tree is unusable (a loop, ...);
//     qpdf_e_unsupported   the input uses an encryption the library lacks.
// - QPDFSystemError (qpdf/QPDFSystemError.hh), the library's error for a
//   failed system call: the input is missing or unreadable, or inputFile is
//   empty. getErrno() holds the reason.
// - Any other std::exception the library throws passes out unchanged.
// RemovalFailure.h tells what any of them means, as data.
// Damage that the library repairs by itself is no error: the repaired document
// is written, and removePagesWithReport tells about it.
void removePages(const std::string& inputFile, const std::string& outputFile, int startPage, int endPage);

// What one removal did, and what the PDF library had to say about the input.
struct RemovalReport {
    // The number of pages of the input, and how many of them were removed.
    int pageCountBefore = 0;
    int pagesRemoved = 0;
    // The numbers of the removed pages in the input, counted from 1, in
    // ascending order.
    std::vector<int> removedPages;
    // The library found the input damaged and repaired it (it reported at
    // least one warning); the output holds the repaired document.
    bool inputWasRepaired = false;
    // The library's warnings, in order, each as the library words it.
    std::vector<std::string> warnings;
    // The input was digitally signed; the output carries no signature.
    bool inputWasSigned = false;
};

// How a caller that runs a removal on a thread of its own follows it and
// stops it.
struct RemovalProgress {
    // Called on the removal's thread with how much of the output the PDF
    // library's writer has written, 0 to 100, each time that grows. It
    // measures the writing alone: reading the input and removing the pages
    // come before it, and the final sync to disk after it. May be empty.
    std::function<void(int percent)> written;
    // Once stopRequested answers true, the removal stops at its next step (between
    // reading, removing and writing, or while the writer reports progress)
    // and throws RemovalStopped; the output is then left as it was. A stop
    // requested once the output is written has no effect: the output is
    // completed.
    // (A function rather than a std::stop_token: the engine's headers stay
    // readable by C++17, as the fuzz target's compiler needs them.)
    std::function<bool()> stopRequested;
};

// A removal stopped by RemovalProgress::stopRequested; no output was written.
class RemovalStopped : public std::runtime_error {
public:
    RemovalStopped() : std::runtime_error("the page removal was stopped before its output was written") {}
};

// removePages for the pages of a selection (PageSelection.h), reporting what
// happened; the one way in for the front ends. removePages is
// removePagesWithReport(inputFile, outputFile,
// PageSelection::pageRange(startPage, endPage)). The library's warnings never
// go to the console; they are collected in the report.
//
// password opens an input that needs one (nullptr: none). The output keeps
// the input's encryption: the same passwords and permissions, as the library
// writes an encrypted document it opened with its password. A missing or
// wrong password throws QPDFExc with qpdf_e_password. Otherwise throws
// exactly as removePages.
//
// removedPagesFile, when given, receives the removed pages, in order, as a
// document of their own (with the same care: what only other pages used is
// not carried along). Both files are written completely before either
// replaces its target: on any failure before that neither is changed, and
// the removed pages' file takes its place first, so the output is never
// replaced while the removed pages are not. Its failures are thrown as the
// output's are (OutputWriteError names the file).
//
// `progress` lets a caller on another thread follow the removal and stop it
// (RemovalProgress above).
RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile,
                                    const PageSelection& selection, const char* password = nullptr,
                                    const std::optional<std::string>& removedPagesFile = std::nullopt);
RemovalReport removePagesWithReport(const std::string& inputFile, const std::string& outputFile,
                                    const PageSelection& selection, const char* password,
                                    const RemovalProgress& progress,
                                    const std::optional<std::string>& removedPagesFile = std::nullopt);

}  // namespace engine
