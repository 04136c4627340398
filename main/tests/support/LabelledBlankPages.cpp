/*
 * Builds PDF pages whose blankness is known beforehand, and gives what a test compares a result
 * with. labelledPages() describes the cases, each with a content stream and, for some, a function
 * that makes its scan; writeLabelledSet() calls that function when it reaches the page, so the
 * pixels of one scan at a time are held by the loop. The order of the vector is the page order,
 * which lets expectedList() derive page numbers from the same vector, while caseNames() tells
 * which cases a document holds. Random generators have fixed seeds, so runs of one build make the
 * same pages.
 */
#include "tests/support/LabelledBlankPages.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <cstddef>
#include <random>

namespace labelled_blank_pages {

// Points outside the scan are dropped, so fill() may be given a rectangle that runs over an edge.
// Rows lie one after the other from the top: (2, 1) is pixel 1 * 850 + 2 = 852.
void Scan::set(int x, int y, unsigned char value) {
    if (x >= 0 && y >= 0 && x < scanWidth && y < scanHeight) {
        pixels[static_cast<std::size_t>(y) * scanWidth + x] = value;
    }
}

void Scan::fill(int x, int y, int width, int height, unsigned char value) {
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            set(x + dx, y + dy, value);
        }
    }
}

// Each pixel gets its own grey from 238 to 255. The standard fixes the numbers of mt19937 but not
// how the distribution maps them, so another standard library may give other grain for the same
// seed.
Scan paperScan(unsigned seed) {
    Scan scan;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grain(238, 255);
    for (unsigned char& pixel : scan.pixels) {
        pixel = static_cast<unsigned char>(grain(random));
    }
    return scan;
}

// PDF draws an image into a square of one unit, so the matrix stretches it to 612 x 792 points; q
// and Q keep that scaling from whatever follows. This string is built at program start, so
// initialisers of globals in other source files must not count on it.
const std::string whole = "q " + std::to_string(pageWidth) + " 0 0 " + std::to_string(pageHeight) + " 0 0 cm /Scan Do Q";

std::vector<LabelledPage> labelledPages() {
    // Lines of light grey text seen through the sheet: mirrored.
    std::string showThrough = "0.88 g BT /F1 11 Tf -1 0 0 1 540 700 Tm 14 TL ";
    // The ' operator first moves down by the leading (14 TL) and then shows its string, so the 40
    // lines run from y = 686 down to 700 - 40 * 14 = 140. The -1 in the text matrix makes them run
    // leftwards from x = 540.
    for (int line = 0; line < 40; ++line) {
        showThrough += "(The other side of this sheet carries a whole page of text.) ' ";
    }
    showThrough += "ET";
    std::string textPage = "BT /F1 11 Tf 72 720 Td 14 TL ";
    // Here the lines run from y = 706 down to 720 - 45 * 14 = 90, still on the page.
    for (int line = 0; line < 45; ++line) {
        textPage += "(A page of ordinary text, line after line, as a report or a letter has it.) ' ";
    }
    textPage += "ET";
    return {
        {"empty content stream", true, ""},
        {"no content at all", true, "", {}, true},
        {"state operators only", true, "q 1 0 0 1 10 10 cm 2 w [3 1] 0 d 0.5 g 1 0 0 RG Q"},
        {"vector page painted white", true, "1 g 0 0 612 792 re f 1 1 1 RG 10 w 20 20 m 500 700 l S"},
        {"invisible text (a search layer)", true, "BT 3 Tr /F1 12 Tf 72 700 Td (recognised text of a blank scan) Tj ET"},
        {"white text on white", true, "1 g BT /F1 12 Tf 72 700 Td (white on white) Tj ET"},
        {"scanned white page with grain", true, whole, [] { return paperScan(1); }},
        {"scan with dust specks", true, whole,
         [] {
             Scan scan = paperScan(2);
             // A generator apart from the one in paperScan() keeps the places of the specks
             // independent of how many numbers the grain draws.
             std::mt19937 random(22);
             for (int speck = 0; speck < 12; ++speck) {
                 const int x = 60 + static_cast<int>(random() % 700);
                 const int y = 60 + static_cast<int>(random() % 950);
                 scan.fill(x, y, 1 + static_cast<int>(random() % 2), 1 + static_cast<int>(random() % 2), 40);
             }
             return scan;
         }},
        {"scan with noise", true, whole,
         [] {
             Scan scan = paperScan(3);
             std::mt19937 random(33);
             // At most 2500 of the 935000 pixels change, about 0.3 %, to greys from 120 to 199;
             // two dots may fall on the same pixel.
             for (int dot = 0; dot < 2500; ++dot) {
                 scan.set(static_cast<int>(random() % scanWidth), static_cast<int>(random() % scanHeight),
                          static_cast<unsigned char>(120 + random() % 80));
             }
             return scan;
         }},
        {"scan with dark edges", true, whole,
         [] {
             Scan scan = paperScan(4);
             scan.fill(0, 0, 12, scanHeight, 30);
             // The bottom band is drawn last, so the corner it shares with the left one ends up at
             // 60, not 30.
             scan.fill(0, scanHeight - 15, scanWidth, 15, 60);
             return scan;
         }},
        {"show-through from the back", true, showThrough},
        {"coloured paper", true, "1 0.95 0.78 rg 0 0 612 792 re f"},
        {"coloured paper with show-through", true,
         "0.8 0.9 1 rg 0 0 612 792 re f 0.7 0.8 0.9 rg BT /F1 11 Tf -1 0 0 1 540 600 Tm "
         "(text of the other side, seen through tinted paper, line one) Tj 0 -14 Td "
         "(text of the other side, seen through tinted paper, line two) Tj ET"},

        {"page of text", false, textPage},
        {"faint pencil note", false, "0.62 g BT /F1 10 Tf 90 430 Td (see the note on page 4) Tj ET"},
        {"signature", false,
         "0.1 0.1 0.45 RG 1.2 w 1 J 380 120 m 395 160 410 95 428 140 c 440 170 455 100 470 132 c "
         "480 150 495 118 520 128 c S"},
        {"faint signature", false,
         "0.6 G 0.8 w 1 J 380 120 m 395 160 410 95 428 140 c 440 170 455 100 470 132 c S"},
        {"one small word", false, "BT /F1 10 Tf 280 400 Td (Yes) Tj ET"},
        {"a page number alone", false, "BT /F1 10 Tf 300 40 Td (17) Tj ET"},
        {"one small word in light grey", false, "0.45 g BT /F1 10 Tf 280 400 Td (Void) Tj ET"},
        {"photo", false, "q 400 0 0 300 106 246 cm /Scan Do Q",
         [] {
             Scan scan;
             std::mt19937 random(5);
             for (int y = 0; y < scanHeight; ++y) {
                 for (int x = 0; x < scanWidth; ++x) {
                     // A slope across (0 to 254), one down (0 to 89) and noise (0 to 39) add up to
                     // at most 382. The remainder keeps the sum in a byte and turns the brightest
                     // parts dark again: 382 becomes 126.
                     scan.set(x, y, static_cast<unsigned char>((x * 255 / scanWidth + y * 90 / scanHeight +
                                                                static_cast<int>(random() % 40)) % 256));
                 }
             }
             return scan;
         }},
        {"scanned page of text", false, whole,
         [] {
             Scan scan = paperScan(6);
             std::mt19937 random(66);
             for (int line = 0; line < 40; ++line) {
                 for (int x = 100; x < 750; x += 9) {
                     // Blocks of 6 x 10 pixels stand for letters, 9 pixels apart; about one in six
                     // is left out, as the gaps between words.
                     if (random() % 6 != 0) {
                         scan.fill(x, 120 + line * 22, 6, 10, static_cast<unsigned char>(20 + random() % 40));
                     }
                 }
             }
             return scan;
         }},
        {"scanned signature", false, whole,
         [] {
             Scan scan = paperScan(7);
             for (int x = 0; x < 160; ++x) {
                 // The stroke swings 18 pixels about row 950, and a wave is about 57 pixels long
                 // (2 * pi * 9), so 160 columns hold nearly three.
                 const int y = 950 + static_cast<int>(std::lround(18 * std::sin(x / 9.0)));
                 scan.fill(560 + x, y, 2, 2, 50);
             }
             return scan;
         }},
    };
}

// Appends the pages in the order of the vector, each with its own resources, and then writes the
// whole document in one go.
void writeLabelledSet(const fs::path& path, const std::vector<LabelledPage>& pages) {
    QPDF document;
    document.emptyPDF();
    // One indirect object serves all pages, so the font is stored once and each page refers to it.
    const QPDFObjectHandle font =
        document.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    for (const LabelledPage& labelled : pages) {
        QPDFObjectHandle page = document.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 612 792] /Resources << /Font << >> /XObject << >> >> >>"));
        // A qpdf handle shares the object it stands for, so changing what getKey() returned
        // changes the page itself. The dictionaries parsed above must already hold /Font and
        // /XObject for this to work.
        page.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
        // newString() takes the bytes as they are, while caseNames() reads them back as PDF text,
        // so plain ASCII names come back unchanged.
        page.replaceKey("/CaseName", QPDFObjectHandle::newString(labelled.name));
        if (labelled.scan) {
            const Scan scan = labelled.scan();
            QPDFObjectHandle image =
                document.newStream(std::string(scan.pixels.begin(), scan.pixels.end()));
            // The stream holds one byte for each pixel, so width times height must equal its
            // length, 850 * 1100 = 935000. /Length is left out because QPDFWriter writes it
            // itself.
            image.replaceDict(QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Image /Width " +
                                                      std::to_string(scanWidth) + " /Height " +
                                                      std::to_string(scanHeight) +
                                                      " /ColorSpace /DeviceGray /BitsPerComponent 8 >>"));
            page.getKey("/Resources").getKey("/XObject").replaceKey("/Scan", image);
        }
        // A page without /Contents is valid PDF and a different case from one whose stream is
        // empty, so the key is left out altogether.
        if (!labelled.noContents) {
            page.replaceKey("/Contents", document.newStream(labelled.content));
        }
        // With false as its second argument addPage() puts the page at the end, which keeps the
        // numbers in step with the vector.
        document.addPage(page, false);
    }
    // The writer keeps the name's pointer until it writes.
    const std::string file = path.string();
    QPDFWriter writer(document, file.c_str());
    writer.write();
}

std::vector<std::string> caseNames(const fs::path& path) {
    QPDF document;
    document.processFile(path.string().c_str());
    std::vector<std::string> names;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
        names.push_back(page.getObjectHandle().getKey("/CaseName").getUTF8Value());
    }
    return names;
}

// Writes the blank pages as ranges counted from 1: flags blank, blank, not, blank give "1-2,4",
// and no blank page gives an empty string.
std::string expectedList(const std::vector<LabelledPage>& pages) {
    std::vector<bool> blank;
    for (const LabelledPage& page : pages) {
        blank.push_back(page.blank);
    }
    std::string list;
    for (std::size_t index = 0; index < blank.size();) {
        if (!blank[index]) {
            ++index;
            continue;
        }
        // Extends the run while the next page is blank too, so end is the index of its last page.
        // A run of one page has end equal to index and is written without a dash.
        std::size_t end = index;
        while (end + 1 < blank.size() && blank[end + 1]) {
            ++end;
        }
        list += (list.empty() ? "" : ",") + std::to_string(index + 1) +
                (end > index ? "-" + std::to_string(end + 1) : std::string());
        index = end + 1;
    }
    return list;
}

}  // namespace labelled_blank_pages
