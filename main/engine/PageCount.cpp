#include "engine/PageCount.h"

#include "engine/ReleaseMemory.h"
#include "engine/ReadPdf.h"
#include "engine/SignedDocument.h"

#include <qpdf/QPDF.hh>

#include <exception>
#include <memory>
#include <utility>

namespace engine {

namespace {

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

void readPageCount(const std::string& inputFile, const char* password,
                   const std::function<void(PageCountReading)>& deliver) {
    countPages(inputFile, password, deliver);
    // The document is gone: what it took goes back to the system before
    // the thread ends, not when some other thread reuses it.
    releaseFreeMemory();
}

}  // namespace engine
