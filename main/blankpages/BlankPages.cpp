/*
 * Decides for each page of a PDF whether it is blank, in two stages: a scan of the page content
 * settles what it can, and render workers measure the ink of the rest. The undecided pages are
 * dealt out into shares, one on the calling thread and the others on threads of their own, all
 * writing into one findings vector that is sized beforehand and never resized. Failures are held
 * until every thread has ended, then one is thrown.
 */
#include "blankpages/BlankPages.h"

#include "engine/PageMarks.h"
#include "preview/client/RenderClient.h"
#include "preview/client/RenderProcess.h"
#include "system/Secret.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <variant>

namespace blankpages {

namespace {

// Pages for each further worker: a few pages are measured sooner by one
// worker than by starting another.
constexpr std::size_t pagesPerWorker = 8;
constexpr unsigned maxWorkers = 4;

BlankPagesFailure failureOf(preview::PreviewFailure failure) {
    switch (failure) {
    case preview::PreviewFailure::cannotOpen:
        return BlankPagesFailure::documentDoesNotOpen;
    case preview::PreviewFailure::needsPassword:
        return BlankPagesFailure::needsPassword;
    case preview::PreviewFailure::workerUnavailable:
        return BlankPagesFailure::workerUnavailable;
    default:
        break;
    }
    return BlankPagesFailure::cannotRender;
}

// Measures the pages `indices` with one worker of its own; the findings go
// into their places (each page is one worker's alone).
void measurePages(const std::vector<int>& indices, const std::string& inputFile, const char* password,
                  std::uint32_t thresholdParts, const BlankPageSearch& search, std::vector<PageInkFinding>& findings) {
    preview::RenderClient client(search.workerCommand.empty() ? preview::renderWorkerOfTheTool() : search.workerCommand,
                                 preview::TimeLimits{});
    // A string_view must not be built from a null pointer, so no password becomes an empty view.
    const sys::Secret secret(password ? std::string_view(password) : std::string_view());
    const auto opened = client.open(inputFile, secret);
    if (const auto* failure = std::get_if<preview::PreviewFailure>(&opened)) {
        throw BlankPagesError(failureOf(*failure), inputFile);
    }
    for (const int index : indices) {
        // Checked before each page, so a measurement under way is finished first; the content scan
        // and the opening of the document do not look at it.
        if (search.stop != nullptr && search.stop->load()) {
            throw BlankPagesStopped();
        }
        PageInkFinding& finding = findings[static_cast<std::size_t>(index)];
        const auto measured = client.measureInk(index);
        if (const auto* parts = std::get_if<std::uint32_t>(&measured)) {
            finding.how = PageInkFinding::How::measured;
            finding.inkPartsPerMillion = *parts;
            finding.blank = *parts < thresholdParts;
        } else {
            // One page that fails does not end the search: it counts as not blank and the loop
            // goes on.
            finding.how = PageInkFinding::How::notMeasured;
            finding.blank = false;
        }
    }
}

}  // namespace

std::vector<PageInkFinding> findBlankPages(const std::string& inputFile, const char* password,
                                           double thresholdPercent, const BlankPageSearch& search) {
    const double fraction = thresholdPercent / 100;
    const std::vector<engine::PageMarks> marks = engine::scanPageMarks(inputFile, password, fraction);
    std::vector<PageInkFinding> findings(marks.size());
    std::vector<int> undecided;
    for (std::size_t index = 0; index < marks.size(); ++index) {
        switch (marks[index]) {
        case engine::PageMarks::none:
            findings[index] = {PageInkFinding::How::drawsNothing, 0, true};
            break;
        case engine::PageMarks::surelyInk:
            findings[index] = {PageInkFinding::How::surelyInk, 0, false};
            break;
        case engine::PageMarks::undecided:
            undecided.push_back(static_cast<int>(index));
            break;
        }
    }
    // Without undecided pages no worker is started, so such a document gets its findings even
    // where none could run.
    if (undecided.empty()) {
        return findings;
    }
    // A page is blank when its ink is below the threshold, in the worker's
    // unit (a threshold of 0 calls no measured page blank).
    const auto thresholdParts = static_cast<std::uint32_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * 1e6));
    // hardware_concurrency may return 0; at least 1 keeps the upper bound of the clamp below from
    // falling under its lower one.
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    // 7 undecided pages give 7 / 8 = 0, raised to 1 worker; 20 give 2; 100 give 12, cut to 4 or to
    // the number of processors if that is lower.
    const std::size_t workers =
        std::clamp<std::size_t>(undecided.size() / pagesPerWorker, 1, std::min(processors, maxWorkers));
    // Every worker takes every workers-th page, so that each gets a like share
    // of a document whose heavy pages bunch together.
    std::vector<std::vector<int>> shares(workers);
    for (std::size_t i = 0; i < undecided.size(); ++i) {
        shares[i % workers].push_back(undecided[i]);
    }
    std::vector<std::future<void>> running;
    for (std::size_t worker = 1; worker < workers; ++worker) {
        try {
            // std::async copies its arguments, hence the reference wrappers: findings must be the
            // shared vector itself. The referenced objects have to outlive the task, which the
            // get() loop below ensures.
            running.push_back(std::async(std::launch::async, measurePages, std::cref(shares[worker]),
                                         std::cref(inputFile), password, thresholdParts, std::cref(search), std::ref(findings)));
        } catch (const std::system_error&) {
            // No thread to be had: this one measures that share too.
            shares[0].insert(shares[0].end(), shares[worker].begin(), shares[worker].end());
        }
    }
    // Kept instead of thrown at once, as the other threads still use shares and findings.
    std::exception_ptr failure;
    try {
        measurePages(shares[0], inputFile, password, thresholdParts, search, findings);
    } catch (...) {
        failure = std::current_exception();
    }
    for (std::future<void>& other : running) {
        try {
            other.get();
        } catch (...) {
            // The calling thread's failure wins, then that of the first future in order, whichever
            // happened earlier; later ones are dropped.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return findings;
}

std::vector<bool> blankMask(const std::vector<PageInkFinding>& findings) {
    std::vector<bool> mask(findings.size());
    for (std::size_t index = 0; index < findings.size(); ++index) {
        mask[index] = findings[index].blank;
    }
    return mask;
}

}  // namespace blankpages
