#include "PageCount.h"

#include "ReadPdf.h"

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <chrono>
#include <exception>

namespace {

bool isReady(const std::future<PageCountReading>& reading) {
    return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

PageCountReading readPageCount(const std::string& inputFile, const char* password) {
    PageCountReading reading;
    try {
        QPDF document;
        // The same reading as the removal's.
        readPdf(document, inputFile, password);
        reading.pageCount = static_cast<int>(document.getAllPages().size());
        reading.outcome = PageCountReading::Outcome::counted;
    } catch (...) {
        reading.failure = describeFailure(std::current_exception(), inputFile);
        if (reading.failure.kind == RemovalFailure::Kind::passwordNeeded) {
            reading.outcome = PageCountReading::Outcome::passwordNeeded;
        }
    }
    return reading;
}

void PageCountReader::start(const std::string& inputFile, const Secret& password) {
    cancel();
    current = std::async(std::launch::async, [inputFile, password] {
        return readPageCount(inputFile, password.empty() ? nullptr : password.c_str());
    });
}

// Lets go of the dropped readings that are done.
void PageCountReader::forgetFinishedDropped() {
    dropped.erase(std::remove_if(dropped.begin(), dropped.end(), isReady), dropped.end());
}

void PageCountReader::cancel() {
    forgetFinishedDropped();
    if (current.valid()) {
        dropped.push_back(std::move(current));
    }
}

bool PageCountReader::reading() const {
    return current.valid();
}

std::optional<PageCountReading> PageCountReader::takeResult() {
    forgetFinishedDropped();
    if (!current.valid() || !isReady(current)) {
        return std::nullopt;
    }
    return current.get();
}
