#pragma once

#include "engine/RemovalFailure.h"
#include "system/Secret.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What reading the page count of a PDF file found.
struct PageCountReading {
    enum class Outcome { counted, passwordNeeded, failed };
    Outcome outcome = Outcome::failed;
    // The number of pages, as removePages counts them (counted).
    int pageCount = 0;
    // The document is digitally signed (SignedDocument.h), and so the
    // output of a removal will not carry the signature (counted).
    bool digitallySigned = false;
    // Why the file cannot be read (failed).
    RemovalFailure failure;
};

// Reads page counts (readPageCount, ReadPageCount.h) on a thread of its own,
// so that the window keeps drawing while a large document is read. Only the
// count or the reason travels back: the document is opened, read and
// released on the reading thread, and the count is handed over before the
// release (on a long document a good part of the whole).
class PageCountReader {
public:
    PageCountReader() = default;
    PageCountReader(const PageCountReader&) = delete;
    PageCountReader& operator=(const PageCountReader&) = delete;
    // Waits for the readings still running.
    ~PageCountReader() = default;

    // Starts reading inputFile; the result of a reading started before is
    // dropped. The password is copied for the reading thread.
    void start(const std::string& inputFile, const sys::Secret& password);
    // Drops the result of the current reading.
    void cancel();
    // Called on the reading's thread when a reading started from now on is
    // done, dropped or not: for a window that waits for it (wake it up, and
    // take the result on its own thread). May be empty.
    void setOnFinished(std::function<void()> onFinished);
    // A reading was started and its result is not taken yet.
    bool reading() const;
    // The result of the current reading, once, when it is done.
    std::optional<PageCountReading> takeResult();

private:
    void forgetFinishedReadings();

    // Shared with the readings, which may outlive a replacement of it.
    std::shared_ptr<const std::function<void()>> finished;

    // The result of the current reading.
    std::future<PageCountReading> current;
    // Every reading still running, the current one and those whose results
    // were dropped: they run to their end (the library cannot be
    // interrupted) and are let go once done.
    std::vector<std::future<void>> readings;
};

}  // namespace engine
