// Reading the page count of the input, as the window does in the background,
// for real files of every kind the user may choose.
#include "engine/PageCount.h"
#include "engine/tests/support/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <qpdf/QPDFWriter.hh>


namespace {

using pdftest::ScratchDir;
using Outcome = engine::PageCountReading::Outcome;

// The encryption is set through the writer hook of `writeNumberedPdf`, so an encrypted file
// differs from a plain one only in what `encrypt` does to the writer; `{}` keeps the default page
// options.
void writeEncrypted(const std::filesystem::path& path, int pages, const std::function<void(QPDFWriter&)>& encrypt) {
    pdftest::writeNumberedPdf(path, pages, {}, encrypt);
}

// The user and owner passwords differ, so the cases can show that either one opens the file.
void aes256(QPDFWriter& writer) {
    writer.setR6EncryptionParameters("user pw", "owner pw", true, true, true, true, true, true, qpdf_r3p_full, true);
}

void rc4With128Bits(QPDFWriter& writer) {
    writer.setR3EncryptionParametersInsecure("user pw", "owner pw", true, true, true, true, true, true, qpdf_r3p_full);
}

// The empty user password lets a reader open the file without asking, while extraction and
// printing stay forbidden. The count of 32 expected below shows that these restrictions do not
// stop the reading.
void ownerPasswordOnly(QPDFWriter& writer) {
    writer.setR6EncryptionParameters("", "owner pw", true, false, true, true, true, true, qpdf_r3p_none, true);
}

TEST(ReadPageCount, CountsOrSaysWhyNot) {
    ScratchDir scratch;
    pdftest::writeNumberedPdf(scratch / "plain.pdf", 120);
    pdftest::writeNumberedPdf(scratch / "tree.pdf", 57, {.fanout = 4});
    pdftest::writeRepairableDamagedPdf(scratch / "damaged.pdf", 12);
    pdftest::writeBytes(scratch / "notes.pdf", "These are notes, not a PDF.\n");
    // A directory with a PDF's name: the name alone cannot tell it from a document.
    std::filesystem::create_directory(scratch / "folder.pdf");
    writeEncrypted(scratch / "aes.pdf", 30, aes256);
    writeEncrypted(scratch / "rc4.pdf", 31, rc4With128Bits);
    writeEncrypted(scratch / "owner.pdf", 32, ownerPasswordOnly);

    // One reading and what it must give. `password` is null when none is offered, and `pageCount`
    // is compared in every row, so a reading that does not count must report 0.
    struct Case {
        std::string file;
        const char* password;
        Outcome outcome;
        int pageCount;
        // Why the file cannot be read (failed).
        engine::RemovalFailure::Kind failure;
    };
    using Kind = engine::RemovalFailure::Kind;
    // `missing.pdf` is the one name here that was not created above. The `{}` in the counted rows
    // only fills the field, as `failure` is not compared for them.
    const Case cases[] = {
        {"plain.pdf", nullptr, Outcome::counted, 120, {}},
        {"tree.pdf", nullptr, Outcome::counted, 57, {}},
        {"damaged.pdf", nullptr, Outcome::counted, 12, {}},
        {"notes.pdf", nullptr, Outcome::failed, 0, Kind::notAPdf},
        {"missing.pdf", nullptr, Outcome::failed, 0, Kind::inputUnreadable},
        {"folder.pdf", nullptr, Outcome::failed, 0, Kind::inputIsFolder},
        {"aes.pdf", nullptr, Outcome::passwordNeeded, 0, Kind::passwordNeeded},
        {"aes.pdf", "wrong", Outcome::passwordNeeded, 0, Kind::passwordNeeded},
        {"aes.pdf", "user pw", Outcome::counted, 30, {}},
        {"aes.pdf", "owner pw", Outcome::counted, 30, {}},
        {"rc4.pdf", nullptr, Outcome::passwordNeeded, 0, Kind::passwordNeeded},
        {"rc4.pdf", "user pw", Outcome::counted, 31, {}},
        // An empty user password opens the document without asking.
        {"owner.pdf", nullptr, Outcome::counted, 32, {}},
    };
    for (const Case& c : cases) {
        // The null check comes first because appending a null `const char*` to a string is
        // undefined. A failing row is named, for example, "aes.pdf with wrong".
        SCOPED_TRACE(c.file + (c.password != nullptr ? std::string(" with ") + c.password : ""));
        const engine::PageCountReading reading = engine::readPageCount((scratch / c.file).string(), c.password);
        EXPECT_EQ(reading.outcome, c.outcome);
        EXPECT_EQ(reading.pageCount, c.pageCount);
        if (c.outcome != Outcome::counted) {
            EXPECT_EQ(reading.failure.kind, c.failure);
        }
        if (c.file == "missing.pdf") {
            EXPECT_EQ(reading.failure.systemError, std::errc::no_such_file_or_directory);
        }
    }
}

// The reading for the background hands over the same reading.
TEST(ReadPageCount, DeliversTheSameReadingForTheBackground) {
    ScratchDir scratch;
    pdftest::writeNumberedPdf(scratch / "small.pdf", 7);
    // Counts the calls, since the expectations inside the callback would pass unnoticed if it
    // never ran.
    int deliveries = 0;
    engine::readPageCount((scratch / "small.pdf").string(), nullptr, [&](engine::PageCountReading reading) {
        ++deliveries;
        EXPECT_EQ(reading.outcome, Outcome::counted);
        EXPECT_EQ(reading.pageCount, 7);
    });
    // Checked right after the call, so the delivery must have happened by the time `readPageCount`
    // returns, and exactly once.
    EXPECT_EQ(deliveries, 1);
    // A failure must arrive through the callback too, which brings the running total to 2.
    engine::readPageCount((scratch / "missing.pdf").string(), nullptr, [&](engine::PageCountReading reading) {
        ++deliveries;
        EXPECT_EQ(reading.failure.kind, engine::RemovalFailure::Kind::inputUnreadable);
    });
    EXPECT_EQ(deliveries, 2);
}

}  // namespace
