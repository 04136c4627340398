// The renderer itself, in the test's own process: colours, sizes, turns,
// passwords and documents or pages it cannot render.

#include "preview/tests/PreviewTestSupport.h"
#include "preview/worker/PageRasterizer.h"

#include <gtest/gtest.h>

#include <qpdf/QPDFWriter.hh>

using namespace previewtest;
using preview::OpenFailure;
using preview::PagePixels;
using preview::PageRasterizer;
using preview::RenderFailure;

namespace {

// A failure becomes -1, which no test here expects as a count, so a comparison fails with a
// readable value where std::get would throw std::bad_variant_access.
int pageCountOf(const std::variant<int, OpenFailure>& opened) {
    return std::holds_alternative<int>(opened) ? std::get<int>(opened) : -1;
}

// An empty optional stands for success, so comparing the result with an expected failure simply
// fails when the document did open. The overload below does the same for rendering.
std::optional<OpenFailure> failureOf(const std::variant<int, OpenFailure>& opened) {
    return std::holds_alternative<OpenFailure>(opened) ? std::optional(std::get<OpenFailure>(opened)) : std::nullopt;
}

std::optional<RenderFailure> failureOf(const std::variant<PagePixels, RenderFailure>& rendered) {
    return std::holds_alternative<RenderFailure>(rendered) ? std::optional(std::get<RenderFailure>(rendered))
                                                           : std::nullopt;
}

// Page numbers start at 1 for colourOfPage and in the messages, while render counts from 0, hence
// the index + 1 throughout.
TEST(PageRasterizer, EachPageRendersInItsOwnColour) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "colours.pdf", 5);
    PageRasterizer rasterizer;
    ASSERT_EQ(pageCountOf(rasterizer.open((scratch / "colours.pdf").string(), sys::Secret())), 5);
    for (int index = 0; index < 5; ++index) {
        const auto rendered = rasterizer.render(index, 60, 60);
        ASSERT_TRUE(std::holds_alternative<PagePixels>(rendered)) << "page " << index + 1;
        const PagePixels& pixels = std::get<PagePixels>(rendered);
        // This has to hold before the reads below: argb[0] and the far corner exist only if the
        // buffer has exactly width x height entries.
        ASSERT_EQ(pixels.argb.size(), static_cast<std::size_t>(pixels.width * pixels.height));
        // The whole picture is the page's colour, corners included, and opaque.
        for (const auto& [x, y] : {std::pair{0, 0}, {pixels.width - 1, pixels.height - 1}, {pixels.width / 2, 3}}) {
            EXPECT_TRUE(near(pixelAt(pixels, x, y), colourOfPage(index + 1)))
                << "page " << index + 1 << " at " << x << "," << y << ": " << pixelAt(pixels, x, y);
        }
        // Alpha is the top byte of each 32-bit pixel, so shifting by 24 leaves it alone.
        EXPECT_EQ(pixels.argb[0] >> 24, 0xffu);
    }
}

// The page size is the one before the turn and the expected size the one after it. The turn must
// be 0 or a positive multiple of 90, because the test derives an array index from it.
struct FitCase {
    const char* name;
    int pageWidth, pageHeight, rotate;
    int boxWidth, boxHeight;
    int expectedWidth, expectedHeight;
};

class FitsTheBox : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitsTheBox, KeepingTheAspectRatioAndTheTurn) {
    const FitCase& fit = GetParam();
    ScratchDir scratch;
    // The left half of the page (as drawn, before the turn) is red, the
    // rest white: where red lands shows the turn.
    const std::string leftHalfRed =
        "1 0 0 rg 0 0 " + std::to_string(fit.pageWidth / 2) + " " + std::to_string(fit.pageHeight) + " re f\n";
    // A single page with the case's size and turn. The red rectangle is in the page's own unturned
    // coordinates, so only the renderer can move it.
    writeColourPdf(scratch / "page.pdf", {{fit.pageWidth, fit.pageHeight, fit.rotate, leftHalfRed}});
    PageRasterizer rasterizer;
    ASSERT_EQ(pageCountOf(rasterizer.open((scratch / "page.pdf").string(), sys::Secret())), 1);
    const auto rendered = rasterizer.render(0, fit.boxWidth, fit.boxHeight);
    ASSERT_TRUE(std::holds_alternative<PagePixels>(rendered));
    const PagePixels& pixels = std::get<PagePixels>(rendered);
    EXPECT_EQ(pixels.width, fit.expectedWidth);
    EXPECT_EQ(pixels.height, fit.expectedHeight);
    const Rgb red{255, 0, 0};
    const Rgb white{255, 255, 255};
    const int w = pixels.width;
    const int h = pixels.height;
    // Where the page's left edge went: left (0), top (90), right (180), bottom (270).
    const std::pair<int, int> redPoint[] = {{w / 8, h / 2}, {w / 2, h / 8}, {w - 1 - w / 8, h / 2}, {w / 2, h - 1 - h / 8}};
    // Each entry is the point opposite the red one of the same turn. For a 66 x 100 picture
    // without a turn, red is read at (8, 50) and white at (57, 50); for 100 x 66 after a quarter
    // turn, red at (50, 8) and white at (50, 57).
    const std::pair<int, int> whitePoint[] = {{w - 1 - w / 8, h / 2}, {w / 2, h - 1 - h / 8}, {w / 8, h / 2}, {w / 2, h / 8}};
    // Turns of 0, 90, 180 and 270 give the indices 0 to 3 into both arrays.
    const int turn = fit.rotate / 90 % 4;
    // The colours are compared exactly, which works because both points lie near the outer edges,
    // away from the middle line where smoothing may mix red and white.
    EXPECT_EQ(pixelAt(pixels, redPoint[turn].first, redPoint[turn].second), red);
    EXPECT_EQ(pixelAt(pixels, whitePoint[turn].first, whitePoint[turn].second), white);
}

// The smaller of the two side ratios sets the scale, and sides are rounded down. A 200 x 300 page
// in a 100 x 100 box is scaled by 1/3, giving 66.67 x 100 and so 66 x 100. The 600 x 200 page in
// 300 x 50 takes 0.25 rather than 0.5 and becomes 150 x 50. Letter in 132 x 132 takes 132 / 792 =
// 1/6, which is 12 dpi, and becomes 102 x 132.
INSTANTIATE_TEST_SUITE_P(
    PageRasterizer, FitsTheBox,
    ::testing::Values(FitCase{"PortraitInASquare", 200, 300, 0, 100, 100, 66, 100},
                      FitCase{"TurnedAQuarter", 200, 300, 90, 100, 100, 100, 66},
                      FitCase{"TurnedHalf", 200, 300, 180, 100, 100, 66, 100},
                      FitCase{"TurnedThreeQuarters", 200, 300, 270, 100, 100, 100, 66},
                      FitCase{"WideInAWideBox", 600, 200, 0, 300, 50, 150, 50},
                      FitCase{"LetterAsPdftoppmAt12Dpi", 612, 792, 0, 132, 132, 102, 132},
                      FitCase{"ExactFit", 300, 400, 0, 150, 200, 150, 200},
                      FitCase{"HugePageTinyBox", 14400, 14400, 0, 7, 5, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The name becomes the suffix of the test's name, so it must be unique and hold only letters and
// digits. The callback sets the encryption on the writer that produces the file.
struct Protection {
    const char* name;
    std::function<void(QPDFWriter&)> encrypt;
};

class EncryptedDocument : public ::testing::TestWithParam<Protection> {};

// One rasterizer serves all attempts on purpose: a refused password must leave it usable for the
// next open.
TEST_P(EncryptedDocument, OpensWithEitherPasswordOnly) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "locked.pdf", 2, GetParam().encrypt);
    const std::string path = (scratch / "locked.pdf").string();
    PageRasterizer rasterizer;
    EXPECT_EQ(failureOf(rasterizer.open(path, sys::Secret())), OpenFailure::needsPassword);
    EXPECT_EQ(failureOf(rasterizer.open(path, sys::Secret("wrong"))), OpenFailure::needsPassword);
    // The file was found but stayed locked, and open drops a locked document, so there is nothing
    // to render from.
    EXPECT_EQ(failureOf(rasterizer.render(0, 10, 10)), RenderFailure::noDocument);
    // The rasterizer hands its one password to the library as both the owner's and the user's, so
    // either must do.
    for (const char* password : {"user pw", "owner pw"}) {
        ASSERT_EQ(pageCountOf(rasterizer.open(path, sys::Secret(password))), 2) << password;
        const auto rendered = rasterizer.render(1, 20, 20);
        ASSERT_TRUE(std::holds_alternative<PagePixels>(rendered)) << password;
        // The second page's colour shows that the page content was decrypted too, not just the
        // page count read.
        EXPECT_TRUE(near(centreOf(std::get<PagePixels>(rendered)), colourOfPage(2))) << password;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PageRasterizer, EncryptedDocument,
    ::testing::Values(Protection{"Aes256",
                                 [](QPDFWriter& writer) {
                                     // Revision 6 is the AES-256 scheme. Every permission is
                                     // granted, so only the passwords stand in the way, and the
                                     // last argument encrypts the metadata as well.
                                     writer.setR6EncryptionParameters("user pw", "owner pw", true, true, true, true,
                                                                      true, true, qpdf_r3p_full, true);
                                 }},
                      Protection{"Rc4With128Bits",
                                 [](QPDFWriter& writer) {
                                     // Revision 3 is the older RC4 scheme. It has no switch for
                                     // the metadata, so this call takes one argument less.
                                     writer.setR3EncryptionParametersInsecure("user pw", "owner pw", true, true, true,
                                                                              true, true, true, qpdf_r3p_full);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageRasterizer, WhatCannotBeOpenedOrRenderedIsAFailure) {
    ScratchDir scratch;
    PageRasterizer rasterizer;
    EXPECT_EQ(failureOf(rasterizer.open((scratch / "missing.pdf").string(), sys::Secret())), OpenFailure::cannotOpen);
    // A folder is no file to map: the library's own reading is tried, and fails.
    EXPECT_EQ(failureOf(rasterizer.open(scratch.path().string(), sys::Secret())), OpenFailure::cannotOpen);
    // Unlike the two paths above, this is a readable regular file, so the failure has to come from
    // its content.
    pdftest::writeBytes(scratch / "text.pdf", "This is not a PDF at all.\n");
    EXPECT_EQ(failureOf(rasterizer.open((scratch / "text.pdf").string(), sys::Secret())), OpenFailure::cannotOpen);
    EXPECT_EQ(failureOf(rasterizer.render(0, 10, 10)), RenderFailure::noDocument);

    // A good page and a page whose content is nonsense; the page tree
    // promises a third that is not there.
    writeColourPdf(scratch / "odd.pdf", {solidPage(colourOfPage(1)), {200, 300, 0, "1 0 0 rg (x [[ Tf re re f"}});
    std::string bytes = pdftest::readBytes(scratch / "odd.pdf");
    // Without this check a changed writer layout would make the replace below throw
    // std::out_of_range instead of failing with a clear message.
    ASSERT_NE(bytes.find("/Count 2"), std::string::npos);
    // The new text has the same eight characters in length, so the offsets in the cross-reference
    // table stay right and the count is the only damage.
    bytes.replace(bytes.find("/Count 2"), 8, "/Count 3");
    pdftest::writeBytes(scratch / "odd.pdf", bytes);
    ASSERT_EQ(pageCountOf(rasterizer.open((scratch / "odd.pdf").string(), sys::Secret())), 3);
    EXPECT_TRUE(std::holds_alternative<PagePixels>(rasterizer.render(0, 30, 30)));
    // The library draws what it can of broken content: a picture, not a failure.
    EXPECT_TRUE(std::holds_alternative<PagePixels>(rasterizer.render(1, 30, 30)));
    // Index 2 lies within the claimed count of 3 and passes the range check; it fails later, at
    // the page itself. Index 3 is one past the claimed count and is turned away by the range
    // check, as is -1.
    EXPECT_EQ(failureOf(rasterizer.render(2, 30, 30)), RenderFailure::cannotRender);
    EXPECT_EQ(failureOf(rasterizer.render(3, 30, 30)), RenderFailure::noSuchPage);
    EXPECT_EQ(failureOf(rasterizer.render(-1, 30, 30)), RenderFailure::noSuchPage);
}

TEST(PageRasterizer, ADamagedCrossReferenceIsRepaired) {
    ScratchDir scratch;
    writeNumberedColourPdf(scratch / "damaged.pdf", 3);
    std::string bytes = pdftest::readBytes(scratch / "damaged.pdf");
    // The last startxref and all after it give way to an offset that does not lead to the table,
    // so the library has to find the objects by itself. If the keyword were absent, the replace
    // would throw and fail the test.
    bytes.replace(bytes.rfind("startxref"), std::string::npos, "startxref\n999999\n%%EOF\n");
    pdftest::writeBytes(scratch / "damaged.pdf", bytes);
    PageRasterizer rasterizer;
    ASSERT_EQ(pageCountOf(rasterizer.open((scratch / "damaged.pdf").string(), sys::Secret())), 3);
    // The last page is rendered because a right page count alone would not show that the page
    // objects were found again.
    const auto rendered = rasterizer.render(2, 20, 20);
    ASSERT_TRUE(std::holds_alternative<PagePixels>(rendered));
    EXPECT_TRUE(near(centreOf(std::get<PagePixels>(rendered)), colourOfPage(3)));
}

}  // namespace
