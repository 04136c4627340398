// The window's input document without the window: the page count read in
// the background, the password the user types, counted as tries, and a
// reading of the file chosen before dropped.
#include "gui/jobs/InputDocument.h"

#include "engine/tests/support/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <qpdf/QPDFWriter.hh>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Arrival = gui::InputDocument::Arrival;
using pdftest::ScratchDir;

void aes256(QPDFWriter& writer) {
    writer.setR6EncryptionParameters("user pw", "owner pw", true, true, true, true, true, true, qpdf_r3p_full, true);
}

// What the next reading brought, once it is there (nothing after a minute).
Arrival nextArrival(gui::InputDocument& document) {
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (!document.pageCountArrived() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(5ms);
    }
    return document.takeArrivedReading();
}

TEST(InputDocument, KeepsThePasswordThatOpensTheFileAndCountsTheTries) {
    ScratchDir scratch;
    pdftest::writeNumberedPdf(scratch / "locked.pdf", 30, {}, aes256);
    gui::InputDocument document;
    document.choose(scratch / "locked.pdf");
    document.readPageCount();
    EXPECT_TRUE(document.readingPageCount());
    ASSERT_EQ(nextArrival(document), Arrival::passwordNeeded);
    EXPECT_FALSE(document.pageCount().has_value());
    EXPECT_FALSE(document.readingPageCount());

    for (int tries = 1; tries < gui::InputDocument::PASSWORD_TRIES; ++tries) {
        document.usePassword(sys::Secret("guess"));
        EXPECT_TRUE(document.passwordTriesLeft()) << tries << " tries";
        document.readPageCount();
        ASSERT_EQ(nextArrival(document), Arrival::passwordNeeded) << tries << " tries";
    }
    document.usePassword(sys::Secret("user pw"));
    EXPECT_FALSE(document.passwordTriesLeft());
    document.readPageCount();
    ASSERT_EQ(nextArrival(document), Arrival::reading);
    ASSERT_TRUE(document.pageCount().has_value());
    EXPECT_EQ(document.pageCount()->outcome, engine::PageCountReading::Outcome::counted);
    EXPECT_EQ(document.pageCount()->pageCount, 30);
    EXPECT_EQ(document.password().view(), "user pw");

    document.resetPasswordTries();
    EXPECT_TRUE(document.passwordTriesLeft());
    EXPECT_FALSE(document.readingPageCount());
    EXPECT_EQ(document.takeArrivedReading(), Arrival::nothing);
    EXPECT_EQ(document.pageCount()->pageCount, 30) << "the count stays until the next reading";
}

TEST(InputDocument, AnotherFileStartsAfreshAndForgettingLeavesNothing) {
    ScratchDir scratch;
    pdftest::writeNumberedPdf(scratch / "locked.pdf", 30, {}, aes256);
    pdftest::writeNumberedPdf(scratch / "plain.pdf", 12);
    gui::InputDocument document;
    document.choose(scratch / "locked.pdf");
    document.usePassword(sys::Secret("user pw"));
    document.readPageCount();
    // Chosen before the first reading is taken: only the new file's comes.
    document.choose(scratch / "plain.pdf");
    EXPECT_TRUE(document.password().empty());
    EXPECT_TRUE(document.passwordTriesLeft());
    document.readPageCount();
    ASSERT_EQ(nextArrival(document), Arrival::reading);
    EXPECT_EQ(document.pageCount()->pageCount, 12);
    EXPECT_EQ(document.path(), scratch / "plain.pdf");

    document.readPageCount();
    document.forget();
    EXPECT_FALSE(document.chosen());
    EXPECT_TRUE(document.path().empty());
    EXPECT_FALSE(document.pageCount().has_value());
    EXPECT_FALSE(document.readingPageCount());
    EXPECT_EQ(document.takeArrivedReading(), Arrival::nothing);
    // The forgotten reading never arrives: the next one is the locked file's.
    document.choose(scratch / "locked.pdf");
    document.readPageCount();
    EXPECT_EQ(nextArrival(document), Arrival::passwordNeeded);
}

}  // namespace
