/*
 * Builds and reads the messages between window and worker: a header of two 32-bit words, kind and
 * payload length, then the payload of words and length-prefixed texts. MessageBuffer gathers a
 * message and fills in its length last; decodeHeader checks a header before its payload is taken
 * in, and PayloadReader then steps through that. Words are copied in the host's byte order, so
 * both ends must share it.
 */
#include "preview/protocol/RenderProtocol.h"

#include "system/SecureWipe.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace preview {

std::optional<std::size_t> maxPayloadBytes(MessageKind kind) {
    constexpr std::size_t word = sizeof(std::uint32_t);
    switch (kind) {
    case MessageKind::hello:
    case MessageKind::opened:
    case MessageKind::openFailed:
    case MessageKind::renderFailed:
    case MessageKind::measureInk:
    case MessageKind::pageInk:
        return word;
    case MessageKind::openDocument:
        // One length word for each of the two texts.
        return 2 * word + maxPathBytes + maxPasswordBytes;
    case MessageKind::renderPage:
        return 3 * word;
    case MessageKind::pagePixels:
        return 2 * word + std::size_t{maxBoxSide} * maxBoxSide * word;
    }
    return std::nullopt;
}

std::optional<MessageHeader> decodeHeader(std::span<const std::byte, headerBytes> bytes) {
    std::uint32_t words[2];
    std::memcpy(words, bytes.data(), sizeof words);
    const auto kind = static_cast<MessageKind>(words[0]);
    const auto limit = maxPayloadBytes(kind);
    // An upper limit only: renderPage allows 12 bytes, so 13 are refused here, while 8 pass and
    // fail at PayloadReader's third word.
    if (!limit || words[1] > *limit) {
        return std::nullopt;
    }
    return MessageHeader{kind, words[1]};
}

MessageBuffer::MessageBuffer(MessageKind kind) {
    buffer.reserve(64);
    addWord(static_cast<std::uint32_t>(kind));
    addWord(0);  // the payload's length, set by bytes()
}

MessageBuffer::~MessageBuffer() {
    if (!buffer.empty()) {
        sys::secureWipe(buffer.data(), buffer.size());
    }
}

void MessageBuffer::addWord(std::uint32_t word) {
    append({reinterpret_cast<const std::byte*>(&word), sizeof word});
}

void MessageBuffer::addWords(std::span<const std::uint32_t> words) {
    append(std::as_bytes(words));
}

void MessageBuffer::addText(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("text too long for a message");
    }
    addWord(static_cast<std::uint32_t>(text.size()));
    append({reinterpret_cast<const std::byte*>(text.data()), text.size()});
}

void MessageBuffer::append(std::span<const std::byte> bytes) {
    if (buffer.size() + bytes.size() > buffer.capacity()) {
        // Grow into a new buffer by hand, so that the old one is wiped
        // before it is freed: the message may hold a password by now.
        std::vector<std::byte> larger;
        // With 60 bytes held and 10 to add, 70 exceeds a capacity of 64, so room for 140 is
        // reserved. The insert below then never reallocates, which would free a block unwiped.
        larger.reserve(2 * (buffer.size() + bytes.size()));
        larger.assign(buffer.begin(), buffer.end());
        if (!buffer.empty()) {
            sys::secureWipe(buffer.data(), buffer.size());
        }
        buffer.swap(larger);
    }
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
}

// Call it after the last add: one word after the header makes 12 bytes, so 4 is written as the
// length. The span is valid until the buffer next grows or is destroyed.
std::span<const std::byte> MessageBuffer::bytes() {
    const auto payload = static_cast<std::uint32_t>(buffer.size() - headerBytes);
    std::memcpy(buffer.data() + sizeof(std::uint32_t), &payload, sizeof payload);
    return buffer;
}

// A failure sticks: once `ok` is false, every later read fails too, even if bytes are left.
std::optional<std::uint32_t> PayloadReader::word() {
    if (!ok || rest.size() < sizeof(std::uint32_t)) {
        ok = false;
        return std::nullopt;
    }
    std::uint32_t value;
    std::memcpy(&value, rest.data(), sizeof value);
    rest = rest.subspan(sizeof value);
    return value;
}

// Returns a view into the payload, not a copy. A length of 10 with 6 bytes left fails.
std::optional<std::span<const std::byte>> PayloadReader::text(std::size_t maxBytes) {
    const auto length = word();
    if (!length || *length > maxBytes || *length > rest.size()) {
        ok = false;
        return std::nullopt;
    }
    const auto bytes = rest.first(*length);
    rest = rest.subspan(*length);
    return bytes;
}

void buildOpenDocument(MessageBuffer& message, std::string_view path, const sys::Secret& password) {
    message.addText(path);
    message.addText(password.view());
}

// A negative value wraps: -1 travels as 4294967295.
void buildRenderPage(MessageBuffer& message, int pageIndex, int boxWidth, int boxHeight) {
    message.addWord(static_cast<std::uint32_t>(pageIndex));
    message.addWord(static_cast<std::uint32_t>(boxWidth));
    message.addWord(static_cast<std::uint32_t>(boxHeight));
}

void buildMeasureInk(MessageBuffer& message, int pageIndex) {
    message.addWord(static_cast<std::uint32_t>(pageIndex));
}

}  // namespace preview
