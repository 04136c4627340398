// The channel between the window and its render worker, with real
// processes: garbage sent to a worker ends it cleanly, and garbage from a
// "worker" fails the request without harm to the window's side.

#include "preview/client/RenderClient.h"
#include "preview/client/RenderProcess.h"
#include "preview/protocol/RenderProtocol.h"
#include "preview/tests/PreviewTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace previewtest;
using namespace std::chrono_literals;
using preview::Clock;
using preview::MessageKind;
using preview::PreviewFailure;
using preview::RenderClient;
using preview::RenderProcess;

namespace {

// Appends each value as four bytes in the machine's own order. A message is its kind, the
// payload's length in bytes, then the payload, so words({kind, 4, value}) is a whole message of 12
// bytes.
std::string words(std::initializer_list<std::uint32_t> values) {
    std::string bytes;
    for (const std::uint32_t value : values) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return bytes;
}

// The cast is needed because a scoped enumeration does not convert to the 32-bit values that words
// takes.
std::uint32_t kind(MessageKind messageKind) {
    return static_cast<std::uint32_t>(messageKind);
}

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string randomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// This is a view and owns nothing: the string must outlive its use. A temporary passed within a
// send call lives until that call has returned.
std::span<const std::byte> asBytes(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

struct Garbage {
    const char* name;
    std::string bytes;
};

class GarbageToTheWorker : public ::testing::TestWithParam<Garbage> {};

// The worker speaks first, so its greeting is read before the garbage goes out; otherwise its
// bytes would be taken for an answer below.
TEST_P(GarbageToTheWorker, EndsItWithoutACrashOrAnAnswer) {
    RenderProcess worker({PREVIEW_TEST_WORKER});
    ASSERT_TRUE(worker.start());
    const auto deadline = Clock::now() + 30s;
    std::string hello(12, '\0');
    ASSERT_EQ(worker.receive(std::as_writable_bytes(std::span(hello.data(), hello.size())), deadline),
              RenderProcess::Outcome::done);
    EXPECT_EQ(hello, words({kind(MessageKind::hello), 4, preview::protocolVersion}));

    ASSERT_EQ(worker.send(asBytes(GetParam().bytes), deadline), RenderProcess::Outcome::done);
    std::byte answer[1];
    // Even one byte would count as an answer. The outcome must be the end of the channel, not a
    // passed deadline, which would mean the worker is still waiting.
    EXPECT_EQ(worker.receive(answer, deadline), RenderProcess::Outcome::ended);
    // Exit status 1: the worker noticed, rather than crashing (134, 139) or
    // being killed at the end of the grace (137).
    EXPECT_EQ(worker.stop(10s), 1);
}

// A good render request has a payload of 12 bytes (index, width, height), so 4 and 16 are both
// wrong. An open request holds a length and bytes for the path, then the same for the password. In
// PasswordOverItsLimit these add up (4 + 0 + 4 + 1092 = 1100), so only the limit on the password
// can refuse it.
INSTANTIATE_TEST_SUITE_P(
    RenderChannel, GarbageToTheWorker,
    ::testing::Values(
        Garbage{"RandomBytes", randomBytes(4096)},
        // A length no request may have, which must not be allocated.
        Garbage{"LengthOverTheLimit", words({kind(MessageKind::openDocument), 0xfffffff0u})},
        Garbage{"AnAnswerSentTheWrongWay", words({kind(MessageKind::opened), 4, 3})},
        // The path claims more bytes than its message holds.
        Garbage{"TextLongerThanItsMessage", words({kind(MessageKind::openDocument), 8, 1000, 0})},
        Garbage{"PasswordOverItsLimit", words({kind(MessageKind::openDocument), 1100, 0, 1092}) + std::string(1092, 'p')},
        Garbage{"RenderRequestTooShort", words({kind(MessageKind::renderPage), 4, 0})},
        Garbage{"RenderRequestTooLong", words({kind(MessageKind::renderPage), 16, 0, 10, 10, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

// In contrast to the garbage above, these requests are well formed: each gets a failure as its
// answer, and the worker goes on.
TEST(RenderChannel, TheWorkerAnswersRequestsItCannotServe) {
    RenderProcess worker({PREVIEW_TEST_WORKER});
    ASSERT_TRUE(worker.start());
    const auto deadline = Clock::now() + 30s;
    std::string bytes(12, '\0');
    // Clears the buffer before each read, so an earlier answer cannot pass for a new one. Each
    // answer here is 12 bytes: kind, length 4 and one value.
    const auto receive = [&] {
        bytes.assign(12, '\0');
        return worker.receive(std::as_writable_bytes(std::span(bytes.data(), bytes.size())), deadline);
    };
    ASSERT_EQ(receive(), RenderProcess::Outcome::done);  // hello
    // A page before any document, a box too large, and a missing file.
    worker.send(asBytes(words({kind(MessageKind::renderPage), 12, 0, 10, 10})), deadline);
    ASSERT_EQ(receive(), RenderProcess::Outcome::done);
    EXPECT_EQ(bytes, words({kind(MessageKind::renderFailed), 4, 1}));
    worker.send(asBytes(words({kind(MessageKind::renderPage), 12, 0, 100000, 10})), deadline);
    ASSERT_EQ(receive(), RenderProcess::Outcome::done);
    EXPECT_EQ(bytes, words({kind(MessageKind::renderFailed), 4, 1}));
    // The payload is 16 bytes: 4 for the path's length, 8 for "/no/such" and 4 for the zero length
    // of an empty password.
    worker.send(asBytes(words({kind(MessageKind::openDocument), 16, 8}) + "/no/such" + words({0})), deadline);
    ASSERT_EQ(receive(), RenderProcess::Outcome::done);
    EXPECT_EQ(bytes, words({kind(MessageKind::openFailed), 4, 1}));
    EXPECT_TRUE(worker.running());
}

// No worker to start (no program beside this one, or none named): every
// request fails so, and the process says it runs none.
TEST(RenderChannel, AWorkerThatCannotStartFailsTheRequests) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"/no/such/render-worker", "--render-worker"}, std::vector<std::string>{}}) {
        RenderProcess worker(command);
        EXPECT_FALSE(worker.start());
        EXPECT_FALSE(worker.running());
        std::byte answer[1];
        // Reading from a process that never started reports the end instead of waiting for the
        // deadline.
        EXPECT_EQ(worker.receive(answer, Clock::now() + 5s), RenderProcess::Outcome::ended);
        RenderClient client(command, {5s, 5s, 1s});
        // The client reports the missing worker from the request, not from its constructor. The
        // path plays no part, since nothing runs that could read it.
        const auto opened = client.open("/any.pdf", sys::Secret());
        ASSERT_TRUE(std::holds_alternative<PreviewFailure>(opened));
        EXPECT_EQ(std::get<PreviewFailure>(opened), PreviewFailure::workerUnavailable);
    }
}

// A "worker" that is a shell printing the given bytes, then reading its
// requests for ever, or exiting.
std::vector<std::string> printingWorker(const std::string& bytes, bool thenExit) {
    // Every byte is written as a backslash and three octal digits, 4 as \004 and 255 as \377, so
    // quotes, percent signs and zero bytes survive both the shell and printf. With fixed three
    // digits, a digit that follows is not drawn into the escape.
    std::string script = "printf '";
    // The byte must be unsigned: a negative char would be widened to an int and print far more
    // than three octal digits.
    for (const unsigned char byte : bytes) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
        script += escaped;
    }
    // With exec, cat takes the shell's place, so the process the client stops is the one holding
    // the channel open. Otherwise the script ends after the printing and the channel closes.
    script += thenExit ? "'" : "'; exec cat >/dev/null";
    return {"/bin/sh", "-c", script};
}

// A correct greeting, put before the nonsense in the cases that are meant to get past the start.
const std::string hello = words({kind(MessageKind::hello), 4, preview::protocolVersion});
const std::string openedThreePages = words({kind(MessageKind::opened), 4, 3});

// If openFailure is set, the test returns before rendering and renderFailure is not looked at,
// which is why those cases leave it as {}.
struct Nonsense {
    const char* name;
    std::string printed;
    // nullopt: the open succeeds and the render of a 10 x 10 box fails so.
    std::optional<PreviewFailure> openFailure;
    PreviewFailure renderFailure;
    bool thenExit = false;
};

class NonsenseFromTheWorker : public ::testing::TestWithParam<Nonsense> {};

// The shell prints everything without looking at the requests, so each piece is taken as the reply
// to whatever the client asks next.
TEST_P(NonsenseFromTheWorker, FailsTheRequestAndStopsTheWorker) {
    const Nonsense& nonsense = GetParam();
    RenderClient client(printingWorker(nonsense.printed, nonsense.thenExit), {5s, 5s, 1s});
    const auto opened = client.open("/any.pdf", sys::Secret("pw"));
    if (nonsense.openFailure) {
        ASSERT_TRUE(std::holds_alternative<PreviewFailure>(opened));
        EXPECT_EQ(std::get<PreviewFailure>(opened), *nonsense.openFailure);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<int>(opened));
    EXPECT_EQ(std::get<int>(opened), 3);
    // The 10 x 10 box is what the sizes of the pictures in the cases below are measured against.
    const auto rendered = client.render(0, 10, 10);
    ASSERT_TRUE(std::holds_alternative<PreviewFailure>(rendered));
    EXPECT_EQ(std::get<PreviewFailure>(rendered), nonsense.renderFailure);
}

// AHugePicture has a length that fits its 4096 x 4096 pixels but sends none of them: crashed
// rather than timedOut shows that the header alone is refused. APictureLargerThanItsBox is
// complete, 8 + 44 bytes, and wrong only in being 11 wide. ALengthThatIsNotItsPixels claims 50
// pixels for 5 x 5. TooFewPixelsThenSilence has a valid header for 2 x 2 but sends one pixel of
// four, so the client waits until its time is up.
INSTANTIATE_TEST_SUITE_P(
    RenderChannel, NonsenseFromTheWorker,
    ::testing::Values(
        Nonsense{"NoGreeting", randomBytes(64), PreviewFailure::workerUnavailable, {}},
        Nonsense{"AnotherBuildsGreeting", words({kind(MessageKind::hello), 4, preview::protocolVersion + 1}),
                 PreviewFailure::workerUnavailable, {}},
        Nonsense{"GoneAfterItsGreeting", hello, PreviewFailure::crashed, {}, true},
        Nonsense{"AnAnswerOfAnotherRequest", hello + words({kind(MessageKind::pagePixels), 8, 1, 1}),
                 PreviewFailure::crashed, {}},
        Nonsense{"AHugePicture", hello + openedThreePages + words({kind(MessageKind::pagePixels), 8 + 4096u * 4096 * 4, 4096, 4096}),
                 std::nullopt, PreviewFailure::crashed},
        Nonsense{"APictureOverTheLimitOfAnyBox", hello + openedThreePages + words({kind(MessageKind::pagePixels), 0xfffffff0u, 1, 1}),
                 std::nullopt, PreviewFailure::crashed},
        Nonsense{"APictureLargerThanItsBox", hello + openedThreePages + words({kind(MessageKind::pagePixels), 8 + 11 * 4, 11, 1}) + std::string(44, 'x'),
                 std::nullopt, PreviewFailure::crashed},
        Nonsense{"ALengthThatIsNotItsPixels", hello + openedThreePages + words({kind(MessageKind::pagePixels), 8 + 50 * 4, 5, 5}),
                 std::nullopt, PreviewFailure::crashed},
        Nonsense{"TooFewPixelsThenSilence", hello + openedThreePages + words({kind(MessageKind::pagePixels), 8 + 4 * 4, 2, 2, 0}),
                 std::nullopt, PreviewFailure::timedOut},
        Nonsense{"AWrongFailureLength", hello + openedThreePages + words({kind(MessageKind::renderFailed), 0}),
                 std::nullopt, PreviewFailure::crashed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
