#pragma once

#include "blankpages/BlankPagesFailure.h"

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace blankpages {

// Finding the blank pages of a document, for both front ends: the content of
// each page looked at, and the pages that does not decide rendered small and
// their ink measured by render workers.

// The blank pages' threshold (the command line's --blank-threshold), in
// percent of the page's area that must be clearly darker than its paper for
// the page to carry something (preview/PageInk.h). The default, 0.002 %, is
// under half of what the smallest content of the labelled set measures (a
// page number "17" alone at 10 points on a Letter page: 0.0046 %; one small
// word 0.014 %, a faint pencil note 0.03 %, a faint signature 0.04 %),
// while scans of white paper with grain, dust specks, noise or dark edges,
// show-through from the back and tinted paper all measure 0: a page with a
// page number, a signature or a faint note is kept, as losing one costs far
// more than keeping a blank page. Higher values call more pages blank.
inline constexpr double defaultBlankThresholdPercent = 0.002;

// The blank pages cannot be found, though the file reads: no render worker
// can be started, or the document does not open in it. The user is told
// with messages::blankPagesErrorMessage.
class BlankPagesError : public std::runtime_error {
public:
    BlankPagesError(BlankPagesFailure failure, std::string inputFile)
        : std::runtime_error("the blank pages cannot be found"), failure_(failure), inputFile_(std::move(inputFile)) {}
    BlankPagesFailure failure() const noexcept { return failure_; }
    // The file as the caller named it (UTF-8).
    const std::string& inputFile() const noexcept { return inputFile_; }

private:
    BlankPagesFailure failure_;
    std::string inputFile_;
};

// The search stopped when it was asked to (BlankPageSearch::stop).
class BlankPagesStopped : public std::runtime_error {
public:
    BlankPagesStopped() : std::runtime_error("the search for blank pages was stopped") {}
};

// How the pages are rendered, and a way to stop the search.
struct BlankPageSearch {
    // The render worker to run (program and arguments); empty: the tool's.
    std::vector<std::string> workerCommand;
    // Set from another thread to stop the search after the page each
    // worker measures now; it then throws BlankPagesStopped.
    const std::atomic<bool>* stop = nullptr;
};

// What the detector found on one page.
struct PageInkFinding {
    enum class How {
        drawsNothing,   // its content draws nothing that can show: blank without rendering it
        surelyInk,      // its content shows text enough to pass the threshold: not blank
        measured,       // rendered small and its ink measured
        notMeasured,    // could not be rendered: taken as not blank
    };
    How how = How::drawsNothing;
    std::uint32_t inkPartsPerMillion = 0;  // measured: the ink, in millionths of the page
    bool blank = false;
};

// Finds the blank pages of a PDF file (UTF-8 path; password nullptr: none):
// the content of each page is looked at first (engine/PageMarks.h), and the
// pages it does not decide are rendered small by render workers
// (preview/PageInk.h), several side by side on a machine with several
// processors. Throws what reading the file throws (engine/RemovePages.h),
// and BlankPagesError.
std::vector<PageInkFinding> findBlankPages(const std::string& inputFile, const char* password,
                                           double thresholdPercent, const BlankPageSearch& search = {});

// The blank pages as a mask: element i tells whether page index i is blank.
std::vector<bool> blankMask(const std::vector<PageInkFinding>& findings);

}  // namespace blankpages
