#pragma once

// The messages between the window and its render worker process (see
// RenderWorker.h). Every message is a header of two 32-bit words, its kind
// and the length of its payload in bytes, followed by the payload. Numbers
// are 32-bit words in the host's byte order: both ends are built together,
// for the same machine.
//
// window -> worker                         worker -> window
//                                          hello        (once, when ready)
// openDocument(path, password)             opened(pageCount) | openFailed(reason)
// renderPage(page index, box)              pagePixels(w, h, pixels) | renderFailed(reason)
// measureInk(page index)                   pageInk(parts per million) | renderFailed(reason)
//
// measureInk renders the page small and measures its ink (PageInk.h), for
// finding the blank pages of a document.
//
// Each side checks a header against the limits below before it allocates
// anything for the payload, so garbage on the channel costs no more than the
// largest legal message.

#include "system/Secret.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace preview {

enum class MessageKind : std::uint32_t {
    hello = 0x70720001,
    openDocument = 0x70720002,
    renderPage = 0x70720003,
    opened = 0x70720004,
    openFailed = 0x70720005,
    pagePixels = 0x70720006,
    renderFailed = 0x70720007,
    measureInk = 0x70720008,
    pageInk = 0x70720009,
};

// The option, alone on its command line, that the worker program is started
// with (a person running it without gets told what it is).
inline constexpr const char* RENDER_WORKER_OPTION = "--render-worker";

// Changes whenever a message changes: a worker of another build (the program
// replaced on disk while the window runs) is told apart by its greeting.
inline constexpr std::uint32_t protocolVersion = 2;

inline constexpr std::size_t headerBytes = 8;
inline constexpr std::size_t maxPathBytes = 64 * 1024;
// PDF passwords are at most 127 bytes; anything longer is not one.
inline constexpr std::size_t maxPasswordBytes = 1024;
// The largest box a page is rendered into: a whole screen and more.
inline constexpr int maxBoxSide = 4096;

// Why a document could not be opened.
enum class OpenFailure : std::uint32_t {
    cannotOpen = 1,     // missing, unreadable, not a PDF or damaged beyond repair
    needsPassword = 2,  // encrypted, and the password given (if any) does not open it
};

// Why a page could not be rendered.
enum class RenderFailure : std::uint32_t {
    noDocument = 1,     // no document is open in the worker
    noSuchPage = 2,     // the index is outside the document
    cannotRender = 3,   // the library could not render the page
};

struct MessageHeader {
    MessageKind kind;
    std::uint32_t payloadBytes;
};

// The largest payload a message of this kind may carry; nullopt for a kind
// that does not exist. For pagePixels: the pixels of a box at its largest.
std::optional<std::size_t> maxPayloadBytes(MessageKind kind);

// Reads a header from its bytes; nullopt when the kind is unknown or the
// length is over the kind's limit.
std::optional<MessageHeader> decodeHeader(std::span<const std::byte, headerBytes> bytes);

// A message being built. The bytes are wiped when they go, as an
// openDocument message carries a password.
class MessageBuffer {
public:
    explicit MessageBuffer(MessageKind kind);
    ~MessageBuffer();
    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;

    void addWord(std::uint32_t word);
    // A 32-bit length, then the bytes.
    void addText(std::string_view text);
    void addWords(std::span<const std::uint32_t> words);
    // The whole message, header included.
    std::span<const std::byte> bytes();

private:
    void append(std::span<const std::byte> bytes);

    std::vector<std::byte> buffer;
};

// Reads the fields of a payload in order; every read checks the bounds, and
// a failed read leaves the reader failed for good.
class PayloadReader {
public:
    explicit PayloadReader(std::span<const std::byte> payload) : rest(payload) {}

    std::optional<std::uint32_t> word();
    // A 32-bit length, then that many bytes, at most maxBytes.
    std::optional<std::span<const std::byte>> text(std::size_t maxBytes);
    // The payload was read to its end, and no read failed.
    bool finished() const { return ok && rest.empty(); }

private:
    std::span<const std::byte> rest;
    bool ok = true;
};

// Builders of each request and answer.
void buildOpenDocument(MessageBuffer& message, std::string_view path, const sys::Secret& password);
void buildRenderPage(MessageBuffer& message, int pageIndex, int boxWidth, int boxHeight);
void buildMeasureInk(MessageBuffer& message, int pageIndex);

// Whether a box may be asked for.
inline bool isValidBox(int width, int height) {
    return width > 0 && height > 0 && width <= maxBoxSide && height <= maxBoxSide;
}

}  // namespace preview
