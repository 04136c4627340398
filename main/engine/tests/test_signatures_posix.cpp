// A signed document: the removal cannot keep its signature valid, and so it
// tells before and after that the document is signed, and writes an output
// that claims no signature (pdfsig finds none, not a broken one) but still
// shows what the signature looked like.

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <optional>
#include <string>

#include "engine/PageCount.h"
#include "engine/PageSelection.h"
#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/ProcessTestSupport.h"
#include "engine/tests/support/RenderedPages.h"
#include "engine/tests/support/SignedPdf.h"

using namespace pdftest;

namespace {

// What pdfsig says about a file; none when pdfsig is not installed.
std::optional<std::string> pdfsig(const fs::path& pdf, const fs::path& work) {
    const fs::path report = work / "pdfsig.txt";
    const std::optional<int> found = runTool({"sh", "-c", "command -v pdfsig >/dev/null || exit 127; pdfsig \"$0\" >\"$1\" 2>&1",
                                              pdf.string(), report.string()});
    if (!found || *found == 127) {
        return std::nullopt;
    }
    return readBytes(report);
}

struct SignedCase {
    int first;
    int last;
    std::vector<int> pages;  // what the output shows
};

TEST(SignedDocument, TheOutputClaimsNoSignatureButStillShowsIt) {
    ScratchDir dir;
    const fs::path input = dir / "signed.pdf";
    const fs::path output = dir / "out.pdf";
    try {
        writeSignedPdf(input, 4, dir.path());
    } catch (const SigningUnavailable& missing) {
        GTEST_SKIP() << missing.what() << " (Debian package openssl)";
    }
    const std::optional<std::string> inputReport = pdfsig(input, dir.path());
    if (!inputReport) {
        GTEST_SKIP() << "pdfsig is missing (Debian package poppler-utils)";
    }
    ASSERT_NE(inputReport->find("Signature Validation: Signature is Valid."), std::string::npos) << *inputReport;
    ASSERT_NE(inputReport->find("Signer Certificate Common Name: Page Removal Test Signer"), std::string::npos);
    const std::optional<std::string> pageOneBefore = renderedPage(input, 1, dir.path());
    ASSERT_TRUE(pageOneBefore);
    ASSERT_GT(pixelsOfColor(*pageOneBefore, 0, 0, 255), 100u) << "the signature's blue band is not drawn";

    const engine::PageCountReading reading = engine::readPageCount(input.string(), nullptr);
    EXPECT_EQ(reading.pageCount, 4);
    EXPECT_TRUE(reading.digitallySigned);

    // Page 3 holds the unsigned field; a range past the end removes nothing
    // and rewrites the document all the same.
    for (const SignedCase& example : {SignedCase{3, 3, {1, 2, 4}}, SignedCase{7, 9, {1, 2, 3, 4}}}) {
        SCOPED_TRACE("pages " + std::to_string(example.first) + "-" + std::to_string(example.last));
        const engine::RemovalReport report =
            engine::removePagesWithReport(input.string(), output.string(),
                                          engine::PageSelection::pageRange(example.first, example.last));
        EXPECT_TRUE(report.inputWasSigned);
        EXPECT_EQ(pageNumbers(output), example.pages);

        const std::string outputReport = pdfsig(output, dir.path()).value_or("");
        EXPECT_EQ(outputReport.find("Digest Mismatch"), std::string::npos) << outputReport;
        // pdfsig lists a field not yet signed, as it did in the input.
        EXPECT_EQ(outputReport.find("Signature Validation"), std::string::npos) << outputReport;
        EXPECT_EQ(outputReport.find("Approval"), std::string::npos) << outputReport;
        EXPECT_FALSE(engine::readPageCount(output.string(), nullptr).digitallySigned);

        QPDF after;
        after.processFile(output.string().c_str());
        EXPECT_FALSE(after.getRoot().hasKey("/Perms"));
        QPDFObjectHandle form = after.getRoot().getKey("/AcroForm");
        EXPECT_FALSE(form.hasKey("/SigFlags"));
        std::set<std::string> fields;
        for (auto& field : form.getKey("/Fields").getArrayAsVector()) {
            fields.insert(field.getKey("/T").getUTF8Value());
        }
        // The unsigned field stays with its page; the signed one is a
        // field no more, its widget still on page 1.
        EXPECT_EQ(fields, example.first == 3 ? std::set<std::string>{} : std::set<std::string>{"Witness"});
        QPDFObjectHandle pageOne = after.getAllPages().at(0);
        QPDFObjectHandle widget = pageOne.getKey("/Annots").getArrayItem(0);
        EXPECT_TRUE(widget.getKey("/AP").getKey("/N").isStream());
        EXPECT_FALSE(widget.hasKey("/V"));
        EXPECT_TRUE(*renderedPage(output, 1, dir.path()) == *pageOneBefore) << "page 1 looks different";
    }
    writeNumberedPdf(dir / "plain.pdf", 3);
    EXPECT_FALSE(engine::readPageCount((dir / "plain.pdf").string(), nullptr).digitallySigned);
}

}  // namespace
