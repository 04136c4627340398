/*
 * Counts the pages of a PDF on another thread, so that the caller can go on and poll for the
 * answer. start hands readPageCount to a task, and takeResult collects the result once it is
 * ready. A failed reading travels as a value in PageCountReading, not as an exception. A newer
 * start supersedes the reading under way, whose result is then never delivered.
 */
#include "PageCount.h"

#include "BufferedFileInput.h"
#include "RemovalMessages.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

namespace {

bool isReady(const std::future<PageCountReading>& reading) {
    return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

PageCountReading readPageCount(const std::string& inputFile, const char* password) {
    PageCountReading reading;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        // The same reading as the removal's: one system call per window, not per object.
        document.processInputSource(std::make_shared<BufferedFileInput>(inputFile), password);
        reading.pageCount = static_cast<int>(document.getAllPages().size());
        reading.outcome = PageCountReading::Outcome::counted;
    } catch (const QPDFExc& error) {
        if (error.getErrorCode() == qpdf_e_password) {
            reading.outcome = PageCountReading::Outcome::passwordNeeded;
        } else {
            reading.failureReason = shortReadFailureReason(std::current_exception(), inputFile);
        }
    } catch (...) {
        reading.failureReason = shortReadFailureReason(std::current_exception(), inputFile);
    }
    return reading;
}

void PageCountReader::start(const std::string& inputFile, const Secret& password) {
    cancel();
    // The task captures copies, as it may outlive the caller's strings.
    current = std::async(std::launch::async, [inputFile, password] {
        return readPageCount(inputFile, password.empty() ? nullptr : password.c_str());
    });
}

void PageCountReader::cancel() {
    std::erase_if(dropped, isReady);
    if (current.valid()) {
        // The destructor of a future from std::async blocks until its task ends, so an unfinished
        // reading is parked here and erased once it is ready.
        dropped.push_back(std::move(current));
    }
}

bool PageCountReader::reading() const {
    return current.valid();
}

std::optional<PageCountReading> PageCountReader::takeResult() {
    std::erase_if(dropped, isReady);
    if (!current.valid() || !isReady(current)) {
        return std::nullopt;
    }
    // get() leaves current invalid, so a result is handed out once and reading() turns false.
    return current.get();
}
