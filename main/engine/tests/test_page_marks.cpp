// The first stage of finding blank pages: what a page's content alone tells.
#include "engine/PageMarks.h"
#include "engine/tests/support/PdfTestSupport.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PageMarks;

// One PDF is built with a page for each row of a table, written to a scratch directory and scanned
// twice by its path, so the scanner sees a page as a finished file holds it. A row gives the
// content stream, the expected answer and, if needed, further page entries; the other objects a
// page can draw are shared by the pages. Rows and results are matched by position alone, so pages
// must be added in table order. The second scan uses a threshold too high for the text and takes
// its expectations from the same table.
struct MarksCase {
    const char* name;
    std::string content;
    // The answer expected at the low threshold; the strict scan at the end of the test derives its
    // own expectation from it.
    PageMarks marks;
    std::string pageKeys = "";  // more entries of the page dictionary
};

// A sentence of 24 characters at 12 points: about 170 square points of ink
// by the stage's estimate, 0.035 % of a Letter page.
const std::string sentence = "(a line of ordinary text) Tj";

std::vector<MarksCase> cases() {
    // Coordinates are points on a 612 by 792 page with the origin at the bottom left, so a
    // baseline at 900 or at -40 lies outside the page, while one at 10 lies just inside its lower
    // edge. In the annotation rows /F 4 is the print flag and /F 2 the hidden flag, and that flag
    // is the one difference between the two.
    return {
        {"empty", "", PageMarks::none},
        {"state only", "q 2 w 0.5 g [2] 0 d 1 0 0 1 5 5 cm Q", PageMarks::none},
        {"a path not painted", "10 10 100 100 re n 10 10 m 50 50 l W n", PageMarks::none},
        {"white paint", "1 g 0 0 612 792 re f 0 0 0 0 K 5 w 0 0 m 600 700 l S", PageMarks::none},
        {"invisible text", "BT 3 Tr /F1 12 Tf 72 700 Td " + sentence + " ET", PageMarks::none},
        {"white text", "1 1 1 rg BT /F1 12 Tf 72 700 Td " + sentence + " ET", PageMarks::none},
        {"empty strings", "BT /F1 12 Tf 72 700 Td () Tj [()] TJ ET", PageMarks::none},
        {"text above the page", "BT /F1 12 Tf 72 900 Td " + sentence + " ET", PageMarks::none},
        {"text below the page", "BT /F1 12 Tf 72 -40 Td " + sentence + " ET", PageMarks::none},
        {"a PostScript XObject", "/PS1 Do", PageMarks::none},

        {"dark text", "BT /F1 12 Tf 72 700 Td " + sentence + " ET", PageMarks::surelyInk},
        {"dark text in a form", "/Form1 Do", PageMarks::undecided},
        {"text in CMYK black, by TJ and '", "0 0 0 1 k BT /F1 12 Tf 14 TL 72 700 Td [(a line of) -250 (text)] TJ "
                                             "(and another line) ' ET", PageMarks::surelyInk},
        {"text after a picture", "/Im1 Do BT /F1 12 Tf 72 700 Td " + sentence + " ET", PageMarks::surelyInk},
        {"text, then covered by a rectangle", "BT /F1 12 Tf 72 700 Td " + sentence + " ET 1 g 0 0 612 792 re f",
         PageMarks::undecided},
        {"text, then painted over", "BT /F1 12 Tf 72 700 Td " + sentence + " ET 0 0 1 rg 0 0 612 792 re f",
         PageMarks::undecided},
        {"light grey text", "0.7 g BT /F1 12 Tf 72 700 Td " + sentence + " ET", PageMarks::undecided},
        {"tiny text", "BT /F1 4 Tf 72 700 Td " + sentence + " ET", PageMarks::undecided},
        {"two letters", "BT /F1 12 Tf 72 700 Td (ab) Tj ET", PageMarks::undecided},
        {"text at the page's edge", "BT /F1 12 Tf 72 10 Td " + sentence + " ET", PageMarks::undecided},
        {"clipped text", "0 0 10 10 re W n BT /F1 12 Tf 72 700 Td " + sentence + " ET", PageMarks::undecided},
        {"text under a graphics state", "/GS1 gs BT /F1 12 Tf 72 700 Td " + sentence + " ET", PageMarks::undecided},
        {"optional text", "/OC /L1 BDC BT /F1 12 Tf 72 700 Td " + sentence + " ET EMC", PageMarks::undecided},
        {"text in a Type 3 font", "BT /F3 12 Tf 72 700 Td " + sentence + " ET", PageMarks::undecided},
        {"text in a colour space of the page", "/CS1 cs 0 sc BT /F1 12 Tf 72 700 Td " + sentence + " ET",
         PageMarks::undecided},
        {"a picture", "q 100 0 0 100 50 50 cm /Im1 Do Q", PageMarks::undecided},
        {"an inline picture", "q 10 0 0 10 50 50 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q", PageMarks::undecided},
        {"a shading", "/Sh1 sh", PageMarks::undecided},
        {"a thin grey line", "0.9 G 0.1 w 10 10 m 20 20 l S", PageMarks::undecided},
        {"an annotation with an appearance", "", PageMarks::undecided,
         "/Annots [<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /F 4 /AP << /N null >> >>]"},
        {"a hidden annotation", "", PageMarks::none,
         "/Annots [<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /F 2 /AP << /N null >> >>]"},
        {"content that does not parse", "BT /F1 12 Tf 72 700 Td (open", PageMarks::undecided},
    };
}

TEST(PageMarks, TellsWhatAPageDrawsFromItsContent) {
    pdftest::ScratchDir scratch;
    QPDF document;
    document.emptyPDF();

    const std::vector<MarksCase> all = cases();
    QPDFObjectHandle resources = QPDFObjectHandle::parse(
        "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
        " /F3 << /Type /Font /Subtype /Type3 >> >>"
        " /ExtGState << /GS1 << /CA 0.1 >> >> /ColorSpace << /CS1 [/Separation /Spot /DeviceGray null] >> >>");
    QPDFObjectHandle appearance = document.newStream("0 g 10 10 40 40 re f");
    appearance.replaceDict(QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] >>"));
    // One grey pixel of 8 bits needs exactly one byte. The count constructor supplies it; the
    // literal "\0" would convert to an empty string.
    QPDFObjectHandle image = document.newStream(std::string(1, '\0'));
    image.replaceDict(QPDFObjectHandle::parse(
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 >>"));
    // The form has no /Resources of its own, so its /F1 can be found only through the page that
    // draws it.
    QPDFObjectHandle form = document.newStream("BT /F1 12 Tf 72 700 Td " + sentence + " ET");
    form.replaceDict(QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] >>"));
    QPDFObjectHandle postScript = document.newStream("showpage");
    postScript.replaceDict(QPDFObjectHandle::parse("<< /Type /XObject /Subtype /PS >>"));
    for (const MarksCase& c : all) {
        QPDFObjectHandle page = document.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] " + c.pageKeys + " >>"));
        // Handles share the object they refer to. Without a copy for each page, the /XObject entry
        // set next would land in the one dictionary that the other pages use too.
        QPDFObjectHandle pageResources = resources.shallowCopy();
        pageResources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
        pageResources.getKey("/XObject").replaceKey("/Im1", image);
        pageResources.getKey("/XObject").replaceKey("/Form1", form);
        pageResources.getKey("/XObject").replaceKey("/PS1", postScript);
        page.replaceKey("/Resources", pageResources);
        page.replaceKey("/Contents", document.newStream(c.content));
        if (page.hasKey("/Annots")) {
            // The parsed page text cannot name the appearance stream, so the rows write null for
            // /N and the real stream is put in here. The change reaches the page because getKey
            // hands out the nested objects themselves.
            page.getKey("/Annots").getArrayItem(0).getKey("/AP").replaceKey("/N", appearance);
        }
        // False appends the page at the end, which keeps page index and row index equal.
        document.addPage(page, false);
    }
    // The writer keeps the name's pointer until it writes.
    const std::string marksFile = (scratch / "marks.pdf").string();
    QPDFWriter writer(document, marksFile.c_str());
    writer.write();

    // 0.005 % of the page: the dark sentence is well over twice that.
    const std::vector<PageMarks> marks = engine::scanPageMarks((scratch / "marks.pdf").string(), nullptr, 0.00005);
    // The loop below indexes the marks by row number, so a shorter result has to stop the test
    // here.
    ASSERT_EQ(marks.size(), all.size());
    for (std::size_t index = 0; index < all.size(); ++index) {
        EXPECT_EQ(marks[index], all[index].marks) << all[index].name;
    }
    // A stricter threshold than the text's ink leaves it to the rendering.
    const std::vector<PageMarks> strict = engine::scanPageMarks((scratch / "marks.pdf").string(), nullptr, 0.01);
    // One per cent of the page is about 4847 square points, far above the roughly 170 of the
    // sentence. Rows expected as surelyInk therefore become undecided, while none and undecided
    // stay: "dark text" changes, "white text" does not.
    for (std::size_t index = 0; index < all.size(); ++index) {
        EXPECT_EQ(strict[index], all[index].marks == PageMarks::surelyInk ? PageMarks::undecided : all[index].marks)
            << all[index].name;
    }
}

}  // namespace
