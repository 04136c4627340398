/*
 * Turns each request into one exchange with a worker process: a message goes out, a header comes
 * back, then a payload whose length is checked before it is read. Helpers that fail stop the
 * worker through retire and leave the reason in `trouble`, which the public calls then return.
 * Page requests first pass readyForPage, which reopens the document if the worker that held it was
 * stopped. Since one byte stream carries all answers, an answer must be read to its end or the
 * worker given up, or the next request would read leftovers as its header.
 */
#include "preview/client/RenderClient.h"

#include "preview/protocol/RenderProtocol.h"

namespace preview {

namespace {

// Counts failures in a row: after three, prepare refuses without launching a process, until open
// sets the count back to zero.
constexpr int maxFailedStarts = 3;

}  // namespace

RenderClient::RenderClient(std::vector<std::string> workerCommand, TimeLimits limits)
    : process(std::move(workerCommand)), limits(limits) {}

// Outcomes other than a timeout, protocol errors included, are recorded as crashed. Clearing
// openInWorker is what makes the next page request reopen the document. There may be no document
// yet, because prepare can run before the first open.
void RenderClient::retire(RenderProcess::Outcome why) {
    trouble = why == RenderProcess::Outcome::timedOut ? PreviewFailure::timedOut : PreviewFailure::crashed;
    process.stop();
    if (document) {
        document->openInWorker = false;
    }
}

bool RenderClient::send(std::span<const std::byte> bytes, Clock::time_point deadline) {
    const auto outcome = process.send(bytes, deadline);
    if (outcome != RenderProcess::Outcome::done) {
        retire(outcome);
        return false;
    }
    return true;
}

bool RenderClient::receive(std::span<std::byte> bytes, Clock::time_point deadline) {
    const auto outcome = process.receive(bytes, deadline);
    if (outcome != RenderProcess::Outcome::done) {
        retire(outcome);
        return false;
    }
    return true;
}

// An undecodable header or an unexpected kind costs the worker its life, because the position in
// the stream can no longer be relied on.
std::optional<MessageHeader> RenderClient::receiveHeader(MessageKind success, MessageKind failure,
                                                         Clock::time_point deadline) {
    std::byte bytes[headerBytes];
    if (!receive(bytes, deadline)) {
        return std::nullopt;
    }
    const auto header = decodeHeader(std::span<const std::byte, headerBytes>(bytes));
    if (!header || (header->kind != success && header->kind != failure)) {
        retire(RenderProcess::Outcome::ended);
        return std::nullopt;
    }
    return header;
}

// The announced length must be exactly four bytes; a longer payload would leave bytes behind for
// the next header.
std::optional<std::uint32_t> RenderClient::receiveWord(const MessageHeader& header, Clock::time_point deadline) {
    std::uint32_t word = 0;
    if (header.payloadBytes != sizeof word) {
        retire(RenderProcess::Outcome::ended);
        return std::nullopt;
    }
    if (!receive(std::as_writable_bytes(std::span(&word, 1)), deadline)) {
        return std::nullopt;
    }
    return word;
}

bool RenderClient::prepare() {
    // A worker that fails its greeting is stopped, so one still running has already greeted.
    if (process.running()) {
        return true;
    }
    if (failedStarts >= maxFailedStarts) {
        trouble = PreviewFailure::workerUnavailable;
        return false;
    }
    if (!process.start()) {
        ++failedStarts;
        trouble = PreviewFailure::workerUnavailable;
        return false;
    }
    // One deadline covers the greeting's header and its version word together.
    const auto deadline = Clock::now() + limits.start;
    // A greeting has no failure form, so hello stands for both kinds.
    const auto header = receiveHeader(MessageKind::hello, MessageKind::hello, deadline);
    const auto version = header ? receiveWord(*header, deadline) : std::nullopt;
    if (!version || *version != protocolVersion) {
        // Without a version, receiveHeader or receiveWord has already retired the worker; only a
        // mismatched version still needs it here.
        if (version) {
            retire(RenderProcess::Outcome::ended);  // another build's worker
        }
        // A worker that does not come up cleanly will not the next time
        // either; opening another document tries again.
        ++failedStarts;
        // Replaces the crashed or timedOut that retire stored, so that a bad start is reported as
        // workerUnavailable.
        trouble = PreviewFailure::workerUnavailable;
        return false;
    }
    failedStarts = 0;
    return true;
}

std::variant<int, PreviewFailure> RenderClient::open(const std::string& path, const sys::Secret& password) {
    // This looks at the previous document's password, so it has to come before emplace replaces
    // it. Without a password the running worker is reused.
    if (document && !document->password.empty()) {
        process.stop();
    }
    document.emplace(Document{path, password, false, std::nullopt});
    failedStarts = 0;
    const auto opened = openInWorker();
    if (const auto* failure = std::get_if<PreviewFailure>(&opened)) {
        // Remembered whatever the cause, a timeout included: later page requests return it without
        // contacting a worker.
        document->failure = *failure;
    }
    return opened;
}

std::variant<int, PreviewFailure> RenderClient::openInWorker() {
    if (!prepare()) {
        return trouble;
    }
    MessageBuffer request(MessageKind::openDocument);
    buildOpenDocument(request, document->path, document->password);
    // The time limit is taken after prepare returns, so starting a worker does not use up the time
    // for opening.
    const auto answer =
        askForWord(request.bytes(), MessageKind::opened, MessageKind::openFailed, Clock::now() + limits.open);
    if (!answer) {
        return trouble;
    }
    if (!answer->succeeded) {
        return answer->word == static_cast<std::uint32_t>(OpenFailure::needsPassword) ? PreviewFailure::needsPassword
                                                                                       : PreviewFailure::cannotOpen;
    }
    document->openInWorker = true;
    return static_cast<int>(answer->word);
}

std::optional<PreviewFailure> RenderClient::readyForPage(int index) {
    if (!document) {
        return PreviewFailure::cannotOpen;
    }
    if (document->failure) {
        return *document->failure;
    }
    // Only negative indexes are refused here; an index past the end is left to the worker, which
    // answers noSuchPage.
    if (index < 0) {
        return PreviewFailure::noSuchPage;
    }
    if (!document->openInWorker) {
        // A new worker after the last one died on a page. Should the
        // document not open in it, the pages after fail at once too,
        // rather than each start a worker that dies the same way.
        const auto reopened = openInWorker();
        if (const auto* failure = std::get_if<PreviewFailure>(&reopened)) {
            document->failure = *failure;
            return *failure;
        }
    }
    return std::nullopt;
}

std::variant<std::uint32_t, PreviewFailure> RenderClient::measureInk(int index) {
    if (const auto failure = readyForPage(index)) {
        return *failure;
    }
    MessageBuffer request(MessageKind::measureInk);
    buildMeasureInk(request, index);
    const auto answer =
        askForWord(request.bytes(), MessageKind::pageInk, MessageKind::renderFailed, Clock::now() + limits.page);
    if (!answer) {
        return trouble;
    }
    if (!answer->succeeded) {
        return answer->word == static_cast<std::uint32_t>(RenderFailure::noSuchPage) ? PreviewFailure::noSuchPage
                                                                                      : PreviewFailure::cannotRender;
    }
    return answer->word;
}

// An empty result means the worker was retired and `trouble` is set. A failure the worker itself
// reports still yields a word, with succeeded false, and the worker stays in use.
std::optional<RenderClient::WordAnswer> RenderClient::askForWord(std::span<const std::byte> request,
                                                                 MessageKind success, MessageKind failure,
                                                                 Clock::time_point deadline) {
    if (!send(request, deadline)) {
        return std::nullopt;
    }
    const auto header = receiveHeader(success, failure, deadline);
    const auto word = header ? receiveWord(*header, deadline) : std::nullopt;
    if (!word) {
        return std::nullopt;
    }
    return WordAnswer{header->kind == success, *word};
}

std::variant<PagePixels, PreviewFailure> RenderClient::render(int index, int boxWidth, int boxHeight) {
    // With no document, or one that failed to open, a bad box falls through to readyForPage, whose
    // answer then takes precedence. Either way no invalid box reaches the worker.
    if (!isValidBox(boxWidth, boxHeight) && document && !document->failure) {
        return PreviewFailure::noSuchPage;
    }
    if (const auto failure = readyForPage(index)) {
        return *failure;
    }

    MessageBuffer request(MessageKind::renderPage);
    buildRenderPage(request, index, boxWidth, boxHeight);
    // Spans the whole exchange, from sending the request to the last pixel, but not a reopening
    // done by readyForPage.
    const auto deadline = Clock::now() + limits.page;
    if (!send(request.bytes(), deadline)) {
        return trouble;
    }
    const auto header = receiveHeader(MessageKind::pagePixels, MessageKind::renderFailed, deadline);
    if (!header) {
        return trouble;
    }
    if (header->kind == MessageKind::renderFailed) {
        const auto word = receiveWord(*header, deadline);
        if (!word) {
            return trouble;
        }
        return *word == static_cast<std::uint32_t>(RenderFailure::noSuchPage) ? PreviewFailure::noSuchPage
                                                                               : PreviewFailure::cannotRender;
    }
    // The size first; the pixels are allocated only for a picture that fits
    // the box asked for and matches the message's length.
    std::uint32_t size[2];
    if (header->payloadBytes < sizeof size) {
        retire(RenderProcess::Outcome::ended);
        return trouble;
    }
    if (!receive(std::as_writable_bytes(std::span(size)), deadline)) {
        return trouble;
    }
    const std::uint32_t width = size[0];
    const std::uint32_t height = size[1];
    // Both sides must be nonzero and within the box, and the length must match exactly: a 200 by
    // 100 picture has to announce 8 + 200 * 100 * 4 = 80008 bytes. The box check comes first, so
    // it bounds what the resize below can allocate.
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(boxWidth) ||
        height > static_cast<std::uint32_t>(boxHeight) ||
        header->payloadBytes != sizeof size + std::size_t{width} * height * sizeof(std::uint32_t)) {
        retire(RenderProcess::Outcome::ended);
        return trouble;
    }
    PagePixels pixels{static_cast<int>(width), static_cast<int>(height), {}};
    pixels.argb.resize(std::size_t{width} * height);
    // If the worker fails partway through, the partly filled picture is dropped and only the
    // reason is returned.
    if (!receive(std::as_writable_bytes(std::span(pixels.argb)), deadline)) {
        return trouble;
    }
    return pixels;
}

}  // namespace preview
