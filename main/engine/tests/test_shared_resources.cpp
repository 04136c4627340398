// Pages that share their resources, or inherit them from the page tree: a
// kept page keeps only what it draws, so that the removed pages' images,
// fonts and forms leave the output with them; the kept pages look exactly as
// before, and what two kept pages draw stays one object.

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <map>
#include <set>
#include <string>

#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/RenderedPages.h"

using namespace pdftest;

namespace {

// How the pages of the document come by their resources.
enum class Sharing {
    oneDictionary,       // every page's /Resources is one indirect dictionary
    inheritedFromRoot,   // the page tree's root holds them, the pages none
    sharedSubdictionaries,  // each page has its own /Resources, all naming one /XObject and one /Font dictionary
};

struct SharedCase {
    const char* name;
    Sharing sharing;
    bool lastPageDamaged = false;  // page 4's content holds a token that cannot be read
};

void PrintTo(const SharedCase& example, std::ostream* out) {
    *out << example.name;
}

// A small image of one colour, marked with the page that draws it (0: two
// pages draw it).
QPDFObjectHandle image(QPDF& document, int owner, unsigned char red, unsigned char green, unsigned char blue) {
    std::string pixels;
    for (int i = 0; i < 4 * 4; ++i) {
        pixels += {static_cast<char>(red), static_cast<char>(green), static_cast<char>(blue)};
    }
    QPDFObjectHandle stream = document.newStream(pixels);
    stream.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    stream.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    stream.getDict().replaceKey("/Width", QPDFObjectHandle::newInteger(4));
    stream.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(4));
    stream.getDict().replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
    stream.getDict().replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    stream.getDict().replaceKey("/TestOwnerPage", QPDFObjectHandle::newInteger(owner));
    return stream;
}

// Four pages; page i draws image Im<i>, form Fm<i> and text in font F<i>,
// pages 1 and 4 also the image Both; all of them named in the resources
// every page has.
void writeSharedResourcesPdf(const fs::path& path, const SharedCase& example) {
    QPDF document;
    document.emptyPDF();
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    const char* faces[] = {"/Helvetica", "/Courier", "/Times-Roman", "/Helvetica-Bold"};
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        xobjects.replaceKey("/Im" + n, image(document, i, static_cast<unsigned char>(60 * i), 0, 200));
        QPDFObjectHandle form = document.newStream("0 " + std::to_string(0.25 * i) + " 0 rg 0 0 50 50 re f\n");
        form.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        form.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        form.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 50 50]"));
        form.getDict().replaceKey("/TestOwnerPage", QPDFObjectHandle::newInteger(i));
        xobjects.replaceKey("/Fm" + n, form);
        QPDFObjectHandle font = document.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Font /Subtype /Type1 /Encoding /WinAnsiEncoding >>"));
        font.replaceKey("/BaseFont", QPDFObjectHandle::newName(faces[i - 1]));
        font.replaceKey("/TestOwnerPage", QPDFObjectHandle::newInteger(i));
        fonts.replaceKey("/F" + n, font);
    }
    xobjects.replaceKey("/Both", image(document, 0, 0, 180, 0));

    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    if (example.sharing == Sharing::sharedSubdictionaries) {
        xobjects = document.makeIndirectObject(xobjects);
        fonts = document.makeIndirectObject(fonts);
    }
    resources.replaceKey("/XObject", xobjects);
    resources.replaceKey("/Font", fonts);
    resources.replaceKey("/ProcSet", QPDFObjectHandle::parse("[/PDF /Text /ImageC]"));
    if (example.sharing == Sharing::oneDictionary) {
        resources = document.makeIndirectObject(resources);
    }
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        std::string content = "q 100 0 0 100 72 600 cm /Im" + n + " Do Q q 1 0 0 1 300 600 cm /Fm" + n +
                              " Do Q BT /F" + n + " 24 Tf 72 400 Td (Page " + n + ") Tj ET\n";
        if (i == 1 || i == 4) {
            content += "q 60 0 0 60 400 300 cm /Both Do Q\n";
        }
        if (i == 4 && example.lastPageDamaged) {
            content += "0 g ) 0 0 10 10 re f\n";
        }
        QPDFObjectHandle page = document.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
        page.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 612 792]"));
        page.replaceKey("/Contents", document.newStream(content));
        if (example.sharing != Sharing::inheritedFromRoot) {
            page.replaceKey("/Resources", example.sharing == Sharing::oneDictionary ? resources : resources.shallowCopy());
        }
        document.addPage(page, false);
    }
    if (example.sharing == Sharing::inheritedFromRoot) {
        document.getRoot().getKey("/Pages").replaceKey("/Resources", resources);
    }
    writeDocument(document, path);
}

// The owners (/TestOwnerPage) of the images, forms and fonts a file holds.
std::multiset<int> ownersIn(QPDF& document) {
    std::multiset<int> owners;
    for (auto& object : document.getAllObjects()) {
        QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
        if (dict.isDictionary() && dict.getKey("/TestOwnerPage").isInteger()) {
            owners.insert(static_cast<int>(dict.getKey("/TestOwnerPage").getIntValue()));
        }
    }
    return owners;
}

std::set<std::string> xobjectNames(QPDFObjectHandle page) {
    return QPDFPageObjectHelper(page).getAttribute("/Resources", false).getKey("/XObject").getKeys();
}

class SharedResources : public ::testing::TestWithParam<SharedCase> {};

TEST_P(SharedResources, RemovedPagesTakeTheirImagesFontsAndFormsAlong) {
    const SharedCase& example = GetParam();
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    writeSharedResourcesPdf(input, example);

    engine::removePages(input.string(), output.string(), 2, 3);

    QPDF after;
    after.processFile(output.string().c_str());
    ASSERT_EQ(after.getAllPages().size(), 2u);
    QPDFObjectHandle first = after.getAllPages()[0];
    QPDFObjectHandle last = after.getAllPages()[1];
    if (example.lastPageDamaged) {
        // What page 4 draws is not known: it keeps everything, and so the
        // removed pages' resources stay in the output whatever page 1 keeps;
        // page 1 keeps them too, as it was.
        const std::set<std::string> all{"/Both", "/Fm1", "/Fm2", "/Fm3", "/Fm4", "/Im1", "/Im2", "/Im3", "/Im4"};
        EXPECT_EQ(ownersIn(after), (std::multiset<int>{0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}));
        EXPECT_EQ(xobjectNames(last), all);
        EXPECT_EQ(xobjectNames(first), all);
    } else {
        // An image, a form and a font of each kept page, and the image both draw.
        EXPECT_EQ(ownersIn(after), (std::multiset<int>{0, 1, 1, 1, 4, 4, 4}));
        EXPECT_EQ(xobjectNames(first), (std::set<std::string>{"/Both", "/Fm1", "/Im1"}));
        EXPECT_EQ(xobjectNames(last), (std::set<std::string>{"/Both", "/Fm4", "/Im4"}));
    }
    QPDFObjectHandle bothOnFirst = QPDFPageObjectHelper(first).getAttribute("/Resources", false).getKey("/XObject").getKey("/Both");
    QPDFObjectHandle bothOnLast = QPDFPageObjectHelper(last).getAttribute("/Resources", false).getKey("/XObject").getKey("/Both");
    EXPECT_TRUE(bothOnFirst.isIndirect());
    EXPECT_EQ(bothOnFirst.getObjGen(), bothOnLast.getObjGen()) << "the image both pages draw is still one object";

    for (auto [before, now] : {std::pair{1, 1}, std::pair{4, 2}}) {
        SCOPED_TRACE("page " + std::to_string(before));
        const std::optional<std::string> pictureBefore = renderedPage(input, before, dir.path());
        if (!pictureBefore) {
            GTEST_SKIP() << "pdftoppm is missing (Debian package poppler-utils)";
        }
        EXPECT_TRUE(*pictureBefore == *renderedPage(output, now, dir.path())) << "the kept page looks different";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SharedResources,
                         ::testing::Values(SharedCase{"OneDictionary", Sharing::oneDictionary},
                                           SharedCase{"InheritedFromTheRoot", Sharing::inheritedFromRoot},
                                           SharedCase{"SharedSubdictionaries", Sharing::sharedSubdictionaries},
                                           SharedCase{"AKeptPageThatCannotBeRead", Sharing::oneDictionary, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Resources that only kept pages share are theirs: left as they are, names
// nothing draws and all.
TEST(SharedResources, WhatOnlyKeptPagesShareStaysAsItWas) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    writeSharedResourcesPdf(input, {"OneDictionary", Sharing::oneDictionary});
    {
        // Pages 3 and 4 get resources of their own.
        QPDF document;
        document.processFile(input.string().c_str());
        for (QPDFObjectHandle page : {document.getAllPages()[2], document.getAllPages()[3]}) {
            page.replaceKey("/Resources", page.getKey("/Resources").shallowCopy());
        }
        writeDocument(document, dir / "split.pdf");
    }

    engine::removePages((dir / "split.pdf").string(), output.string(), 3, 4);

    QPDF after;
    after.processFile(output.string().c_str());
    std::vector<QPDFObjectHandle> pages = after.getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    QPDFObjectHandle first = pages[0].getKey("/Resources");
    EXPECT_TRUE(first.isIndirect());
    EXPECT_TRUE(first.isSameObjectAs(pages[1].getKey("/Resources")));
    EXPECT_EQ(first.getKey("/XObject").getKeys().size(), 9u);
}

}  // namespace
