// BackgroundWriter writes exactly the bytes it was given, in order, whether
// they fill its chunks or not and wherever its requests to write back to the
// disk fall, and reports a failing write however it meets
// the failure (on its thread or in the final flush).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/tests/support/PdfTestSupport.h"
#include "system/BackgroundWriter.h"
#include "system/SystemFile.h"

using namespace pdftest;

namespace {

// Bytes that show where they came from: no two neighbouring pieces look alike.
std::string pieceOf(size_t length, size_t seed) {
    std::string piece(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        piece[i] = static_cast<char>('a' + (seed * 7 + i) % 26);
    }
    return piece;
}

struct WriteCase {
    size_t chunkSize;
    std::vector<size_t> lengths;  // of the write() calls, in order
    size_t writeBackInterval = sys::BackgroundWriter::defaultWriteBackInterval;
};

void PrintTo(const WriteCase& param, std::ostream* out) {
    *out << "chunks of " << param.chunkSize << ", write-back every " << param.writeBackInterval << ", writes of";
    for (size_t length : param.lengths) {
        *out << " " << length;
    }
}

class BackgroundWriterWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(BackgroundWriterWrites, TheFileHoldsEveryByteInOrder) {
    const WriteCase& param = GetParam();
    ScratchDir dir;
    const fs::path file = dir / "out";
    sys::SystemFile output = sys::SystemFile::createNew(file);

    std::string expected;
    {
        sys::BackgroundWriter writer(output, param.chunkSize, param.writeBackInterval);
        for (size_t n = 0; n < param.lengths.size(); ++n) {
            const std::string piece = pieceOf(param.lengths[n], n);
            ASSERT_TRUE(writer.write(reinterpret_cast<const unsigned char*>(piece.data()), piece.size()));
            expected += piece;
        }
        ASSERT_TRUE(writer.flush());
        EXPECT_FALSE(writer.error()) << writer.error().message();
        // Nothing is left over for a second flush to write.
        ASSERT_TRUE(writer.flush());
    }
    EXPECT_EQ(readBytes(file), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, BackgroundWriterWrites,
    ::testing::Values(
        // Less than a chunk: written by the flush alone, no thread.
        WriteCase{64, {0, 1, 10, 0, 20}},
        // Exactly one chunk, then one more byte.
        WriteCase{64, {64, 1}},
        // Writes that end on chunk edges, and one that spans many chunks.
        WriteCase{16, {15, 1, 16, 17, 100, 3}},
        // One-byte chunks: a hand-over per byte, both chunks always in turn.
        WriteCase{1, {1, 2, 3, 5, 8, 13}},
        // Larger than a page of the file system, over many hand-overs.
        WriteCase{4096, {100000, 4095, 4097, 1, 50000}},
        // Write-back asked for after every chunk, after stretches that end
        // inside a chunk, and never.
        WriteCase{4096, {100000, 4095, 4097, 1, 50000}, 4096},
        WriteCase{4096, {100000, 4095, 4097, 1, 50000}, 10000},
        WriteCase{16, {15, 1, 16, 17, 100, 3}, 1},
        WriteCase{4096, {100000, 4095, 4097, 1, 50000}, 0}));

// /dev/full refuses every write with ENOSPC.
sys::SystemFile openFullDevice() {
    return sys::SystemFile::openForWriting("/dev/full");
}

const std::error_code NO_SPACE = std::make_error_code(std::errc::no_space_on_device);

TEST(BackgroundWriter, FailureOnTheThreadIsReportedAndEndsTheWriting) {
    sys::SystemFile full = openFullDevice();
    sys::BackgroundWriter writer(full, 8);
    const std::string bytes = pieceOf(8, 0);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());

    // The first full chunk goes to the thread, which fails with it; a later
    // hand-over or the flush finds that out.
    bool accepted = true;
    for (int n = 0; n < 4 && accepted; ++n) {
        accepted = writer.write(data, bytes.size());
    }
    EXPECT_FALSE(accepted);
    EXPECT_EQ(writer.error(), NO_SPACE);
    EXPECT_FALSE(writer.write(data, 1));
    EXPECT_FALSE(writer.flush());
    EXPECT_EQ(writer.error(), NO_SPACE);
}

TEST(BackgroundWriter, FailureInTheFlushIsReported) {
    sys::SystemFile full = openFullDevice();
    sys::BackgroundWriter writer(full, 1024);
    const std::string bytes = pieceOf(100, 0);
    ASSERT_TRUE(writer.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_FALSE(writer.flush());
    EXPECT_EQ(writer.error(), NO_SPACE);
}

TEST(BackgroundWriter, GoesWithoutFlushingWhileAChunkIsBeingWritten) {
    ScratchDir dir;
    const fs::path file = dir / "out";
    sys::SystemFile output = sys::SystemFile::createNew(file);
    {
        sys::BackgroundWriter writer(output, 4096);
        const std::string bytes = pieceOf(3 * 4096 + 10, 1);
        ASSERT_TRUE(writer.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }
    // Whole chunks only, in order: the unflushed rest is dropped.
    const std::string written = readBytes(file);
    EXPECT_EQ(written.size() % 4096, 0u);
    EXPECT_LE(written.size(), 3u * 4096);
    EXPECT_EQ(written, pieceOf(3 * 4096 + 10, 1).substr(0, written.size()));
}

}  // namespace
