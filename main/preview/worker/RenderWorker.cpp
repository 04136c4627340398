/*
 * Serves requests one at a time over a pair of descriptors: it reads a header, reads the payload
 * that header announces into a reused buffer, acts on it and writes the answer. The open document
 * stays in the rasterizer from one request to the next, so page requests work on whatever the last
 * open request left there. A document or page that fails is an ordinary answer and the loop goes
 * on; a malformed request or a failed write ends it.
 */
#include "preview/worker/RenderWorker.h"

#include "preview/protocol/RenderProtocol.h"
#include "preview/protocol/WorkerChannel.h"
#include "preview/worker/PageInk.h"
#include "preview/worker/PageRasterizer.h"
#include "system/Secret.h"
#include "system/SecureWipe.h"

#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace preview {

namespace {

// Holds the payload of one request; wiped when it goes (it may be a password).
class RequestPayload {
public:
    ~RequestPayload() { wipe(); }
    // Room for a payload of `size` bytes, within the request's limit; the
    // buffer only grows, to the largest request yet.
    std::span<std::byte> take(std::size_t size) {
        if (size > bytes.size()) {
            // Growing can move the vector to a new block and free the old one with its contents,
            // so the old bytes are wiped first.
            wipe();
            bytes.assign(size, std::byte{0});
        }
        // The buffer may be larger than this request, and the caller reads until the span is full.
        // After a 300-byte request, a 12-byte one must get just the first 12 bytes, or the read
        // would wait for bytes that belong to no request. The next take() may invalidate the span.
        return std::span(bytes).first(size);
    }

private:
    void wipe() {
        if (!bytes.empty()) {
            sys::secureWipe(bytes.data(), bytes.size());
        }
    }

    std::vector<std::byte> bytes;
};

class Worker {
public:
    Worker(int input, int output, const RenderWorkerHooks& hooks) : input(input), output(output), hooks(hooks) {}

    int run() {
        PageRasterizer::warmUp();
        MessageBuffer hello(MessageKind::hello);
        hello.addWord(protocolVersion);
        if (!writeAll(output, hello.bytes())) {
            return 1;
        }
        for (;;) {
            std::byte headerBytesRead[headerBytes];
            // Failing to read a header counts as the normal end, status 0; once a header has
            // arrived, failing to read its payload is status 1.
            if (!readExactly(input, headerBytesRead)) {
                return 0;  // the window closed the channel (or went)
            }
            const auto header = decodeHeader(std::span<const std::byte, headerBytes>(headerBytesRead));
            if (!header) {
                return 1;
            }
            const std::span<std::byte> payload = request.take(header->payloadBytes);
            if (!readExactly(input, payload) || !serve(header->kind, payload)) {
                return 1;
            }
        }
    }

private:
    // Answers one request; false when it is not one or the answer cannot be sent.
    bool serve(MessageKind kind, std::span<const std::byte> payload) {
        PayloadReader reader(payload);
        if (kind == MessageKind::openDocument) {
            const auto path = reader.text(maxPathBytes);
            const auto password = reader.text(maxPasswordBytes);
            // Checked before path and password are dereferenced, and before the document open so
            // far is touched.
            if (!reader.finished()) {
                return false;
            }
            // A view of the request's buffer, since a std::string in between would leave an
            // unwiped copy of the password in freed memory.
            const sys::Secret secret(std::string_view(reinterpret_cast<const char*>(password->data()), password->size()));
            const auto opened =
                rasterizer.open(std::string(reinterpret_cast<const char*>(path->data()), path->size()), secret);
            if (const int* pages = std::get_if<int>(&opened)) {
                return answer(MessageKind::opened, static_cast<std::uint32_t>(*pages));
            }
            return answer(MessageKind::openFailed, static_cast<std::uint32_t>(std::get<OpenFailure>(opened)));
        }
        if (kind == MessageKind::renderPage) {
            const auto index = reader.word();
            const auto width = reader.word();
            const auto height = reader.word();
            if (!reader.finished()) {
                return false;
            }
            const int pageIndex = static_cast<int>(*index);
            if (hooks.beforeRender) {
                hooks.beforeRender(pageIndex);
            }
            const auto rendered = rasterizer.render(pageIndex, static_cast<int>(*width), static_cast<int>(*height));
            if (const auto* pixels = std::get_if<PagePixels>(&rendered)) {
                return sendPixels(*pixels);
            }
            return answer(MessageKind::renderFailed, static_cast<std::uint32_t>(std::get<RenderFailure>(rendered)));
        }
        if (kind == MessageKind::measureInk) {
            const auto index = reader.word();
            if (!reader.finished()) {
                return false;
            }
            const int pageIndex = static_cast<int>(*index);
            if (hooks.beforeRender) {
                hooks.beforeRender(pageIndex);
            }
            // The picture stays in this process and just one word computed from it is sent. With
            // antialiasing, thin lines would blend into the background before they are measured.
            const auto rendered = rasterizer.render(pageIndex, inkBoxSide, inkBoxSide, false);
            if (const auto* pixels = std::get_if<PagePixels>(&rendered)) {
                return answer(MessageKind::pageInk, inkPartsPerMillion(*pixels));
            }
            return answer(MessageKind::renderFailed, static_cast<std::uint32_t>(std::get<RenderFailure>(rendered)));
        }
        return false;  // an answer's kind, sent the wrong way
    }

    bool answer(MessageKind kind, std::uint32_t word) {
        MessageBuffer message(kind);
        message.addWord(word);
        return writeAll(output, message.bytes());
    }

    // The pixels go straight from the picture to the channel, uncopied.
    bool sendPixels(const PagePixels& pixels) {
        // Kind and payload length, then the two size words, which the length includes: a picture
        // of 100 x 50 has 5000 pixels and announces 8 + 20000 = 20008 bytes. The words go out in
        // the machine's own byte order.
        const std::uint32_t start[] = {
            static_cast<std::uint32_t>(MessageKind::pagePixels),
            static_cast<std::uint32_t>(2 * sizeof(std::uint32_t) + pixels.argb.size() * sizeof(std::uint32_t)),
            static_cast<std::uint32_t>(pixels.width),
            static_cast<std::uint32_t>(pixels.height),
        };
        return writeAll(output, std::as_bytes(std::span(start))) &&
               writeAll(output, std::as_bytes(std::span(pixels.argb)));
    }

    const int input;
    const int output;
    // Held by reference, so the hooks must outlive run().
    const RenderWorkerHooks& hooks;
    PageRasterizer rasterizer;
    RequestPayload request;
};

}  // namespace

int runRenderWorker(int inputDescriptor, int outputDescriptor, const RenderWorkerHooks& hooks) {
    return Worker(inputDescriptor, outputDescriptor, hooks).run();
}

}  // namespace preview
