#include "engine/PageCount.h"

#include "engine/ReadPageCount.h"
#include "engine/ReleaseMemory.h"
#include "engine/ReadPdf.h"
#include "engine/SignedDocument.h"

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

namespace {

template <typename Result>
bool isReady(const std::future<Result>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Reads the page count and hands it to `deliver` before the document, and
// with it all the library read, is released.
template <typename Deliver>
void countPages(const std::string& inputFile, const char* password, Deliver deliver) {
    PageCountReading reading;
    const auto document = std::make_unique<QPDF>();
    try {
        // The same reading as the removal's.
        readPdf(*document, inputFile, password);
        reading.pageCount = static_cast<int>(document->getAllPages().size());
        reading.digitallySigned = isDigitallySigned(*document);
        reading.outcome = PageCountReading::Outcome::counted;
    } catch (...) {
        reading.failure = describeFailure(std::current_exception(), inputFile);
        if (reading.failure.kind == RemovalFailure::Kind::passwordNeeded) {
            reading.outcome = PageCountReading::Outcome::passwordNeeded;
        }
    }
    deliver(std::move(reading));
}

}  // namespace

PageCountReading readPageCount(const std::string& inputFile, const char* password) {
    PageCountReading result;
    countPages(inputFile, password, [&result](PageCountReading reading) { result = std::move(reading); });
    return result;
}

void PageCountReader::start(const std::string& inputFile, const sys::Secret& password) {
    cancel();
    auto result = std::make_shared<std::promise<PageCountReading>>();
    current = result->get_future();
    readings.push_back(std::async(std::launch::async, [inputFile, password, result, onFinished = finished] {
        countPages(inputFile, password.empty() ? nullptr : password.c_str(), [&](PageCountReading reading) {
            result->set_value(std::move(reading));
            // At once, not after the document's release.
            if (onFinished && *onFinished) {
                (*onFinished)();
            }
        });
        // The document is gone: what it took goes back to the system
        // before the thread ends, not when some other thread reuses it.
        releaseFreeMemory();
    }));
}

void PageCountReader::setOnFinished(std::function<void()> onFinished) {
    finished = std::make_shared<const std::function<void()>>(std::move(onFinished));
}

void PageCountReader::forgetFinishedReadings() {
    readings.erase(std::remove_if(readings.begin(), readings.end(), isReady<void>), readings.end());
}

void PageCountReader::cancel() {
    forgetFinishedReadings();
    current = {};
}

bool PageCountReader::reading() const {
    return current.valid();
}

std::optional<PageCountReading> PageCountReader::takeResult() {
    forgetFinishedReadings();
    if (!current.valid() || !isReady(current)) {
        return std::nullopt;
    }
    return current.get();
}

}  // namespace engine
