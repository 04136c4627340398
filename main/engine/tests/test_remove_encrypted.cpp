// Removing pages from password-protected inputs: opened with the password,
// written with the input's own encryption.
#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using pdftest::ScratchDir;
namespace fs = std::filesystem;

// Removes pages 5 to 8 from generated twelve-page PDFs encrypted in different ways, then reopens
// the files to see what came out. The PROTECTIONS table pairs a callback, which sets the
// encryption while the input is written, with the user password that later opens the file.
// openWith collects what an opened file shows, so that input and output can be compared field by
// field. One test runs once per table entry with the right password; the other loops over the
// entries that need one and withholds it.
struct Protection {
    std::string name;
    std::function<void(QPDFWriter&)> encrypt;
    const char* userPassword;  // "" when the document opens without one
};

// What a reader of the document may do, as the library reports it.
struct Permissions {
    // permissionsOf fills these by position and all are bool, so a change of order here must be
    // made there too: the compiler would not notice a mismatch.
    bool print, modify, extract, annotate, fillForm, assemble;
    bool operator==(const Permissions&) const = default;
};

Permissions permissionsOf(QPDF& document) {
    return {document.allowPrintHighRes(), document.allowModifyOther(),   document.allowExtractAll(),
            document.allowModifyAnnotation(), document.allowModifyForm(), document.allowModifyAssembly()};
}

// Opens a file with a password; the outcome and, when it opened, its pages,
// encryption version and permissions.
struct Opened {
    pdftest::Outcome outcome;
    std::vector<int> pages;
    int revision = 0;
    Permissions permissions{};
};

Opened openWith(const fs::path& file, const char* password) {
    Opened opened;
    // An exception ends the lambda early and is kept in outcome. A refused password stops at
    // processFile, which leaves pages empty and revision 0, so callers check outcome before they
    // read the rest.
    opened.outcome = pdftest::runCaught([&] {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processFile(file.string().c_str(), password);
        for (auto& page : document.getAllPages()) {
            opened.pages.push_back(pdftest::pageNumberOf(page));
        }
        int revision = 0;
        int permissionBits = 0;
        // The library sets both numbers only for an encrypted document. An output that lost its
        // encryption would keep revision 0 here and differ from the 6 of an R6 input.
        document.isEncrypted(revision, permissionBits);
        opened.revision = revision;
        opened.permissions = permissionsOf(document);
    });
    return opened;
}

// The last field of an entry must repeat the user password its callback sets, and must not be
// null, because the tests look at its first character. The entries allow different things, so that
// carrying over one fixed set of permissions would fail.
const Protection PROTECTIONS[] = {
    {"Aes256UserAndOwner",
     [](QPDFWriter& writer) {
         writer.setR6EncryptionParameters("user pw", "owner pw", true, false, true, true, true, false, qpdf_r3p_low,
                                          true);
     },
     "user pw"},
    {"Rc4With128Bits",
     [](QPDFWriter& writer) {
         writer.setR3EncryptionParametersInsecure("user pw", "owner pw", true, true, false, true, true, true,
                                                  qpdf_r3p_full);
     },
     "user pw"},
    {"OwnerPasswordOnly",
     [](QPDFWriter& writer) {
         writer.setR6EncryptionParameters("", "owner pw", true, false, true, false, true, false, qpdf_r3p_none, true);
     },
     ""},
};

class EncryptedInput : public ::testing::TestWithParam<Protection> {};

TEST_P(EncryptedInput, TheRightPasswordRemovesThePagesAndTheOutputKeepsTheProtection) {
    ScratchDir scratch;
    const Protection& protection = GetParam();
    pdftest::writeNumberedPdf(scratch / "in.pdf", 12, {}, protection.encrypt);
    const Opened input = openWith(scratch / "in.pdf", protection.userPassword);
    ASSERT_FALSE(input.outcome.threw()) << input.outcome.message;

    // An entry with an empty user password passes null instead, which covers the call of someone
    // who gives no password at all.
    engine::removePagesWithReport((scratch / "in.pdf").string(), (scratch / "out.pdf").string(),
                                  engine::PageSelection::pageRange(5, 8),
                                  *protection.userPassword != '\0' ? protection.userPassword : nullptr);

    const Opened output = openWith(scratch / "out.pdf", protection.userPassword);
    ASSERT_FALSE(output.outcome.threw()) << output.outcome.message;
    EXPECT_EQ(output.pages, pdftest::withoutPages(12, 5, 8));
    EXPECT_EQ(output.revision, input.revision);
    EXPECT_TRUE(output.permissions == input.permissions);
    EXPECT_FALSE(openWith(scratch / "out.pdf", "owner pw").outcome.threw()) << "the owner password still opens it";
    if (*protection.userPassword != '\0') {
        // The output must still be locked: neither a missing password nor a wrong one may open it.
        EXPECT_EQ(openWith(scratch / "out.pdf", nullptr).outcome.qpdfErrorCode, qpdf_e_password);
        EXPECT_EQ(openWith(scratch / "out.pdf", "guess").outcome.qpdfErrorCode, qpdf_e_password);
    }
}

TEST(EncryptedInputWithoutItsPassword, WritesNothing) {
    for (const Protection& protection : PROTECTIONS) {
        if (*protection.userPassword == '\0') {
            continue;  // opens without a password
        }
        SCOPED_TRACE(protection.name);
        ScratchDir scratch;
        pdftest::writeNumberedPdf(scratch / "in.pdf", 12, {}, protection.encrypt);
        // The cast gives the list one element type; a bare nullptr beside string literals would
        // not compile.
        for (const char* password : {static_cast<const char*>(nullptr), "", "guess"}) {
            const auto outcome = pdftest::runCaught([&] {
                engine::removePagesWithReport((scratch / "in.pdf").string(), (scratch / "out.pdf").string(),
                                              engine::PageSelection::pageRange(5, 8), password);
            });
            EXPECT_EQ(outcome.qpdfErrorCode, qpdf_e_password) << outcome.message;
            // The exact folder listing also catches a temporary file left behind, not just an
            // output file.
            EXPECT_EQ(scratch.entries(), std::set<std::string>{"in.pdf"});
        }
    }
}

// The entry's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Protections, EncryptedInput, ::testing::ValuesIn(PROTECTIONS),
                         [](const ::testing::TestParamInfo<Protection>& info) { return info.param.name; });

}  // namespace
