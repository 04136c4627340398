#pragma once

// The window's side of the conversation with a render worker: one request at
// a time, each with a time limit. A worker that dies, answers nonsense or
// overruns its time is stopped; the next request starts a new one and opens
// the document again in it.

#include "preview/client/PreviewFailure.h"
#include "preview/client/RenderProcess.h"
#include "preview/protocol/PagePixels.h"
#include "preview/protocol/RenderProtocol.h"
#include "system/Secret.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace preview {

struct TimeLimits {
    // From starting a worker to its greeting (it loads the library first).
    std::chrono::milliseconds start{10'000};
    // Opening a document: large or damaged files take a while.
    std::chrono::milliseconds open{10'000};
    // Rendering one page; longer than any sane page at preview sizes takes.
    std::chrono::milliseconds page{5'000};
};

class RenderClient {
public:
    RenderClient(std::vector<std::string> workerCommand, TimeLimits limits);

    // Makes sure a worker runs and has greeted; starts one if needed.
    bool prepare();

    // Opens a document in the worker, to be rendered from until the next
    // open. The password (may be empty) is kept for reopening it in a new
    // worker; a worker that was given a password is retired before another
    // document is opened, so that the library's own copies go with it.
    std::variant<int, PreviewFailure> open(const std::string& path, const sys::Secret& password);

    // Renders page `index` (from 0) of the open document into a box of at
    // most maxBoxSide pixels a side.
    std::variant<PagePixels, PreviewFailure> render(int index, int boxWidth, int boxHeight);

    // The ink on page `index` (from 0) of the open document, in millionths
    // of its area (PageInk.h).
    std::variant<std::uint32_t, PreviewFailure> measureInk(int index);

    // See RenderProcess::cutShort; any thread.
    void cutShort(Clock::time_point moment) { process.cutShort(moment); }
    void clearCutOff() { process.clearCutOff(); }

private:
    struct Document {
        std::string path;
        sys::Secret password;
        // Whether the worker running now has it open.
        bool openInWorker = false;
        // Set when opening it failed; every page fails so from then on.
        std::optional<PreviewFailure> failure;
    };

    std::variant<int, PreviewFailure> openInWorker();
    // Makes sure the document is open in a running worker before a page
    // request; the failure when it cannot be.
    std::optional<PreviewFailure> readyForPage(int index);
    // Reads into `bytes` from the worker by the deadline; on failure the
    // worker is stopped and `trouble` says what happened.
    bool receive(std::span<std::byte> bytes, Clock::time_point deadline);
    bool send(std::span<const std::byte> bytes, Clock::time_point deadline);
    // The next answer's header, when it is a legal one of the two kinds.
    std::optional<MessageHeader> receiveHeader(MessageKind success, MessageKind failure, Clock::time_point deadline);
    // A one-word answer's word.
    std::optional<std::uint32_t> receiveWord(const MessageHeader& header, Clock::time_point deadline);
    // Sends `request` and reads its one-word answer, of kind `success` or
    // `failure` (which the answer says); none when the worker failed, with
    // `trouble` saying how.
    struct WordAnswer {
        bool succeeded;
        std::uint32_t word;
    };
    std::optional<WordAnswer> askForWord(std::span<const std::byte> request, MessageKind success, MessageKind failure,
                                         Clock::time_point deadline);
    // Stops the worker after it broke the protocol, timed out or died.
    void retire(RenderProcess::Outcome why);

    RenderProcess process;
    TimeLimits limits;
    std::optional<Document> document;
    // Workers that failed to start or greet in a row; after a few, requests
    // fail at once until another document is opened.
    int failedStarts = 0;
    PreviewFailure trouble = PreviewFailure::crashed;
};

}  // namespace preview
