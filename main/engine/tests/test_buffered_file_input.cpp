// BufferedFileInput answers every call exactly as the library's own file input
// does (the library parses through either, so any difference can change what
// it parses), with windows small enough that every read, seek and end-of-line
// search meets a window's edge; and a removal through it writes the same bytes
// as one through the library's file input.

#include <gtest/gtest.h>

#include <qpdf/FileInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFSystemError.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/BufferedFileInput.h"
#include "engine/PageRange.h"
#include "engine/PageSetRemoval.h"
#include "engine/tests/support/PdfTestSupport.h"

using namespace pdftest;

namespace {

// One call on an input source.
struct Step {
    // replay has a branch for each kind. A kind added here without one would compile and log
    // nothing but the position.
    enum Kind { read, seek, findEol, readLine, unread, rewind } kind;
    long long a = 0;  // length to read, offset to seek to, longest line
    int whence = SEEK_SET;
};

Step readStep(long long length) { return {Step::read, length}; }
Step seekStep(long long offset, int whence = SEEK_SET) { return {Step::seek, offset, whence}; }
const Step findEol{Step::findEol};
Step readLineStep(long long longest) { return {Step::readLine, longest}; }
const Step unread{Step::unread};
const Step rewindStep{Step::rewind};

// What the source answers to the steps: every value read, and where it stands
// (tell and the offset of the last read) after each step.
std::string replay(InputSource& source, const std::vector<Step>& steps) {
    // The whole log is one string with a line for each step, so two sources are compared with a
    // single equality and a mismatch shows the step where they part.
    std::string log;
    char lastRead = 0;  // what an unread gives back, as the library does
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::read: {
            std::string bytes(static_cast<size_t>(step.a), '\0');
            // Cut to the count the source returned, so a short read at the end of the file shows
            // in the log as fewer bytes.
            bytes.resize(source.read(bytes.data(), bytes.size()));
            // Only a read that returned bytes sets lastRead; readLine does not. An unread step
            // therefore belongs after such a read, or it would hand back a byte that is not the
            // one before the position.
            if (!bytes.empty()) {
                lastRead = bytes.back();
            }
            log += "read[" + bytes + "]";
            break;
        }
        case Step::seek:
            source.seek(step.a, step.whence);
            log += "seek";
            break;
        case Step::findEol:
            log += "eol " + std::to_string(source.findAndSkipNextEOL());
            break;
        case Step::readLine:
            log += "line[" + source.readLine(static_cast<size_t>(step.a)) + "]";
            break;
        case Step::unread:
            source.unreadCh(lastRead);
            log += "unread";
            break;
        case Step::rewind:
            source.rewind();
            log += "rewind";
            break;
        }
        // The position and last offset are logged even for steps that return nothing, so a seek or
        // unread that lands wrongly is caught at once.
        log += " at " + std::to_string(source.tell()) + " last " + std::to_string(source.getLastOffset()) + "\n";
    }
    return log;
}

struct ReplayCase {
    const char* name;
    std::string content;
    std::vector<Step> steps;
};

// GoogleTest prints a parameter through this operator; without it, it would fall back to dumping
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const ReplayCase& c) { return out << c.name; }

// 100 bytes: "line 00\r\n" ... with a mixture of end-of-line forms.
std::string lines() {
    std::string text;
    const char* endings[] = {"\n", "\r\n", "\r", "\n\n", "\r\r\n\n"};
    // Numbers start at 10, so the text before each ending is seven characters. The five endings
    // make lines of 8, 9, 8, 9 and 11 bytes, 45 in all; two rounds and an eleventh line reach 98,
    // and the cut at 100 leaves "li" of a twelfth, with no line end after it.
    for (int i = 0; text.size() < 100; ++i) {
        text += "line " + std::to_string(10 + i) + endings[i % 5];
    }
    return text.substr(0, 100);
}

// Offsets in the steps are chosen against the content. In the first case the reads of 5, 30 and 1
// bytes reach 36, so the read of 70 gets the 64 that are left, the next two get none, and a read
// of 10 from 98 gets 2. In the long run of line ends, 80 bytes of them start at offset 2, more
// than the windows of 1, 7, 16 and 64 bytes can hold, so the search has to go on skipping through
// several windows and stop at 82.
const ReplayCase replayCases[] = {
    {"ReadsAcrossWindowsAndPastTheEnd",
     lines(),
     {readStep(5), readStep(30), readStep(1), readStep(70), readStep(10), readStep(3), seekStep(98), readStep(10)}},
    {"SeeksBackwardsForwardsAndFromTheEnd",
     lines(),
     {seekStep(60), readStep(8), seekStep(-12, SEEK_CUR), readStep(8), seekStep(3), readStep(4), seekStep(-5, SEEK_END),
      readStep(2), seekStep(0, SEEK_END), readStep(1), seekStep(2, SEEK_CUR), readStep(4), rewindStep, readStep(4)}},
    {"SeekPastTheEndThenRead", lines(), {seekStep(250), readStep(4), readStep(4), seekStep(10, SEEK_END), findEol}},
    {"EndOfLineSearch",
     lines(),
     {findEol, findEol, readStep(3), findEol, findEol, seekStep(8), findEol, seekStep(7), findEol, seekStep(95),
      findEol, findEol, findEol}},
    {"EndOfLineRunLongerThanAWindow",
     "ab" + std::string(40, '\r') + std::string(40, '\n') + "cd",
     {findEol, readStep(2), seekStep(0), readStep(1), findEol, findEol}},
    {"NoEndOfLineBeforeTheEnd", std::string(90, 'x'), {seekStep(3), findEol, findEol, readStep(1)}},
    {"EndOfLineAsTheLastByte", std::string(30, 'x') + "\n", {findEol, readStep(1), findEol}},
    {"ReadLineAndUnread",
     lines(),
     {readLineStep(100), readLineStep(4), readLineStep(100), readStep(1), unread, readStep(3), unread, readStep(2),
      seekStep(0, SEEK_END), readLineStep(10)}},
    {"ShorterThanTheWindow",
     "%PDF\n",
     {readStep(2), readStep(10), readStep(1), rewindStep, findEol, findEol, seekStep(1), readLineStep(10)}},
    {"EmptyFile", "", {readStep(1), readStep(0), findEol, seekStep(5), readStep(2), seekStep(0, SEEK_END), findEol}},
};

class BufferedFileInputReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(BufferedFileInputReplay, AnswersAsTheLibrarysFileInput) {
    const ReplayCase& c = GetParam();
    ScratchDir dir;
    const fs::path file = dir / "data";
    writeBytes(file, c.content);

    // The library's own source sets the expected log, so the cases carry no expected values and
    // follow whatever the linked library does.
    FileInputSource reference(file.string().c_str());
    const std::string expected = replay(reference, c.steps);
    // A window of 1 puts an edge between all neighbouring bytes, 7 puts edges at odd places, and
    // 4096 holds any of the contents whole. Each size gets a new source, so no position or buffer
    // carries over.
    for (size_t window : {1, 7, 16, 64, 4096}) {
        engine::BufferedFileInput buffered(file.string(), window);
        EXPECT_EQ(replay(buffered, c.steps), expected) << "window of " << window << " bytes";
    }
    engine::BufferedFileInput defaultWindow(file.string());
    EXPECT_EQ(replay(defaultWindow, c.steps), expected) << "default window";
}

// The case's name becomes part of the test's name, so names in the table must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Edges, BufferedFileInputReplay, ::testing::ValuesIn(replayCases),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

// Fixed numbers instead of a comparison, so a mistake shared with the replay would still show. The
// file has 26 bytes: 20 characters, a line end run at 20 to 22, and "klm" at 23 to 25.
TEST(BufferedFileInput, AbsolutePositionsAtTheEdges) {
    ScratchDir dir;
    const fs::path file = dir / "data";
    writeBytes(file, "0123456789abcdefghij\r\n\nklm");
    engine::BufferedFileInput input(file.string(), 8);

    char bytes[16] = {};
    ASSERT_EQ(input.read(bytes, 12), 12u);  // across the first window's end
    EXPECT_EQ(std::string(bytes, 12), "0123456789ab");
    EXPECT_EQ(input.tell(), 12);
    // The last offset is where the latest read began, not where it ended.
    EXPECT_EQ(input.getLastOffset(), 0);
    // The search starts at 12, returns the first byte of the run, and leaves the position after
    // its last byte, at 23.
    EXPECT_EQ(input.findAndSkipNextEOL(), 20);
    EXPECT_EQ(input.tell(), 23);
    input.seek(-3, SEEK_END);
    ASSERT_EQ(input.read(bytes, 16), 3u);
    EXPECT_EQ(std::string(bytes, 3), "klm");
    // A read that gets nothing still counts as the latest read, so the last offset moves from 23
    // to 26.
    EXPECT_EQ(input.read(bytes, 1), 0u);
    EXPECT_EQ(input.tell(), 26);
    EXPECT_EQ(input.getLastOffset(), 26);
    // Seeking past the end is accepted; it is the following read that brings the position back.
    input.seek(1000, SEEK_SET);
    EXPECT_EQ(input.read(bytes, 1), 0u);
    EXPECT_EQ(input.tell(), 26) << "a read past the end puts the position at the end";
    EXPECT_THROW(input.seek(-1, SEEK_SET), QPDFSystemError);
}

// The tokenizer reads through the fast path of the library's input base,
// which refills its own small buffer with reads and seeks back after a token.
TEST(BufferedFileInput, TokenizesADocumentAsTheLibrarysFileInput) {
    ScratchDir dir;
    const fs::path file = dir / "doc.pdf";
    writeNumberedPdf(file, 6, {.fanout = 2});
    // Each token is recorded with its type, value and offsets, so a source that yields the right
    // text from the wrong place still fails.
    const auto tokens = [](std::shared_ptr<InputSource> input) {
        std::vector<std::string> found;
        QPDFTokenizer tokenizer;
        // With this the end of the file comes back as a tt_eof token, which is what ends the loop
        // below.
        tokenizer.allowEOF();
        for (;;) {
            // The last argument allows bad tokens: stream data is tokenized here like everything
            // else, and must give a token instead of an exception.
            const auto token = tokenizer.readToken(input, "test", true);
            if (token.getType() == QPDFTokenizer::tt_eof) {
                return found;
            }
            found.push_back(std::to_string(token.getType()) + " " + token.getValue() + " @" +
                            std::to_string(input->getLastOffset()) + "-" + std::to_string(input->tell()));
        }
    };
    const auto expected = tokens(std::make_shared<FileInputSource>(file.string().c_str()));
    // Keeps the comparison from passing on two lists that are empty or stop early.
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(tokens(std::make_shared<engine::BufferedFileInput>(file.string(), 50)), expected);
    EXPECT_EQ(tokens(std::make_shared<engine::BufferedFileInput>(file.string())), expected);
}

TEST(BufferedFileInput, MissingFileThrowsTheLibrarysSystemError) {
    ScratchDir dir;
    const std::string path = (dir / "absent.pdf").string();
    try {
        engine::BufferedFileInput input(path);
        // FAIL returns from the test without throwing, so the handler below never sees it. An
        // exception of another type escapes the handler and fails the test too.
        FAIL() << "no exception";
    } catch (const QPDFSystemError& error) {
        EXPECT_EQ(error.getErrno(), ENOENT);
        EXPECT_EQ(error.getDescription(), "open " + path);
    }
}

TEST(BufferedFileInput, FolderFailsOnReadWithTheLibrarysSystemErrorCode) {
    ScratchDir dir;
    // Opening a folder must succeed, as this line is outside the try block; the error is due at
    // the first read.
    engine::BufferedFileInput input(dir.path().string());
    char byte = 0;
    try {
        input.read(&byte, 1);
        FAIL() << "no exception";
    } catch (const QPDFExc& error) {
        EXPECT_EQ(error.getErrorCode(), qpdf_e_system);
        EXPECT_EQ(error.getFilename(), dir.path().string());
    }
    // The search has to read as well, so it must report the failure and not answer as if the file
    // were empty.
    EXPECT_THROW(input.findAndSkipNextEOL(), QPDFExc);
}

// A file cut short while it is open reads as ending where it now ends: the
// size is asked for again at the end, not remembered from the opening.
TEST(BufferedFileInput, FileTruncatedWhileOpenEndsWhereItNowEnds) {
    ScratchDir dir;
    const fs::path file = dir / "data";
    writeBytes(file, std::string(300, 'a') + std::string(300, 'b'));
    engine::BufferedFileInput input(file.string(), 64);
    char bytes[64] = {};
    // This read comes before the cut, so the source has already worked with the file at its full
    // 600 bytes.
    ASSERT_EQ(input.read(bytes, 10), 10u);
    fs::resize_file(file, 200);

    // 190 lies outside the first 64 bytes, so the answer cannot come from what the first read
    // buffered. Of the 64 bytes asked for, the 10 up to the new end at 200 are left.
    input.seek(190, SEEK_SET);
    EXPECT_EQ(input.read(bytes, 64), 10u);
    EXPECT_EQ(input.read(bytes, 64), 0u);
    EXPECT_EQ(input.tell(), 200);
    // 400 was inside the file when it was opened. A remembered size of 600 would leave the
    // position there; the read must bring it back to 200.
    input.seek(400, SEEK_SET);
    EXPECT_EQ(input.read(bytes, 1), 0u);
    EXPECT_EQ(input.tell(), 200);
    input.seek(0, SEEK_END);
    EXPECT_EQ(input.tell(), 200);
}

// The document read through the library's file input or through
// BufferedFileInput, its pages removed as removePages removes them and
// written with a static ID: the bytes, and what the library warned about.
struct WrittenRemoval {
    std::string bytes;
    std::vector<std::string> warnings;
};

// A null source selects the library's file input. Both ways open the document without giving a
// password, so a case must be readable without one.
WrittenRemoval removeAndWrite(const fs::path& input, const fs::path& output, int startPage, int endPage,
                              std::shared_ptr<InputSource> source) {
    QPDF document;
    // Stops the library from printing warnings; they are still collected for getWarnings.
    document.setSuppressWarnings(true);
    if (source) {
        document.processInputSource(source);
    } else {
        document.processFile(input.string().c_str());
    }
    const int pageCount = static_cast<int>(document.getAllPages().size());
    engine::removePageSetAndReferences(
        document, engine::pageRangeMask(engine::clampPageRange(startPage, endPage, pageCount), static_cast<size_t>(pageCount)));
    // Encrypted output gets random initialisation vectors unless told not to.
    writeDocument(document, output, [](QPDFWriter& writer) { writer.setStaticAesIV(true); });
    // Warnings are fetched after the write, so those raised while objects are read for the output
    // are included. Their text can name the file and offset, so equal lists also mean that both
    // sources report the same name and positions.
    WrittenRemoval result{readBytes(output), {}};
    for (const QPDFExc& warning : document.getWarnings()) {
        result.warnings.emplace_back(warning.what());
    }
    return result;
}

struct DocumentCase {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false: not on this machine
    // The pages pass through clampPageRange before use, so a range may be given without knowing
    // how long a copied document is.
    int startPage;
    int endPage;
};

std::ostream& operator<<(std::ostream& out, const DocumentCase& c) { return out << c.name; }

bool copyIfPresent(const char* source, const fs::path& path) {
    if (!fs::exists(source)) {
        return false;
    }
    // Throws if path already exists, so the target must be a new file, as it is in the test's own
    // scratch folder.
    fs::copy_file(source, path);
    return true;
}

// In the one-line cases the comma operator runs the writer and then yields true; only the copied
// manuals can report false.
const DocumentCase documentCases[] = {
    {"Flat", [](const fs::path& p) { return writeNumberedPdf(p, 30), true; }, 5, 8},
    {"NestedWithInheritance", [](const fs::path& p) { return writeNumberedPdf(p, 40, {.fanout = 3}), true; }, 10, 30},
    {"ObjectStreams",
     [](const fs::path& p) {
         // Puts objects into compressed object streams, so the reader has to reach many of them
         // through a stream and not at an offset of their own.
         writeNumberedPdf(p, 40, {.fanout = 4, .padding = 3000},
                          [](QPDFWriter& writer) { writer.setObjectStreamMode(qpdf_o_generate); });
         return true;
     },
     2, 39},
    {"RepairedCrossReferenceTable", [](const fs::path& p) { return writeRepairableDamagedPdf(p, 12), true; }, 3, 4},
    {"EncryptedWithoutUserPassword",
     [](const fs::path& p) {
         writeNumberedPdf(p, 8, {}, [](QPDFWriter& writer) {
             writer.setR6EncryptionParameters("", "owner", true, false, true, true, true, false, qpdf_r3p_low, true);
         });
         return true;
     },
     2, 3},
    {"BashManual", [](const fs::path& p) { return copyIfPresent("/usr/share/doc/bash/bash.pdf", p); }, 5, 40},
    {"BashReference", [](const fs::path& p) { return copyIfPresent("/usr/share/doc/bash/bashref.pdf", p); }, 12, 100},
};

class RemovalThroughBufferedFileInput : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(RemovalThroughBufferedFileInput, WritesTheBytesOfTheLibrarysFileInput) {
    const DocumentCase& c = GetParam();
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    // The document is made once and read by every run below, so differences between two generated
    // files cannot enter the comparison.
    if (!c.make(input)) {
        GTEST_SKIP() << "document missing (Debian package bash-doc)";
    }
    const WrittenRemoval expected = removeAndWrite(input, dir / "a.pdf", c.startPage, c.endPage, nullptr);
    // 100 is spelled as a size_t because the items of a braced list in a range-for must have the
    // same type. Both rounds write b.pdf, which is fine since removeAndWrite has already read the
    // bytes into memory.
    for (size_t window : {size_t{100}, engine::BufferedFileInput::defaultWindowSize}) {
        const WrittenRemoval buffered = removeAndWrite(input, dir / "b.pdf", c.startPage, c.endPage,
                                                       std::make_shared<engine::BufferedFileInput>(input.string(), window));
        EXPECT_EQ(buffered.bytes.size(), expected.bytes.size()) << "window of " << window << " bytes";
        // A plain truth check prints only the message on failure, where EXPECT_EQ would print both
        // documents whole; the size check above gives the first hint.
        EXPECT_TRUE(buffered.bytes == expected.bytes) << "outputs differ, window of " << window << " bytes";
        EXPECT_EQ(buffered.warnings, expected.warnings) << "window of " << window << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, RemovalThroughBufferedFileInput, ::testing::ValuesIn(documentCases),
                         [](const ::testing::TestParamInfo<DocumentCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
