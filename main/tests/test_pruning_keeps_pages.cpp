// A damaged file can give one object two parts at once: a page that is also a
// widget of another page, a font that is also a structure element. Whatever
// else an object is, the pruning of references to removed pages never takes
// a kept page, the page tree or what a kept page shows (its contents and
// resources) out of the output.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PdfTestSupport.h"
#include "RemovePages.h"

using namespace pdftest;

namespace {

// What a page shows, with object numbers left out: its contents decoded, its
// resources and boxes written out in full. Another page met on the way is
// only named, so that what the pruning may still change on it (its links, its
// annotations) does not count.
std::string describe(QPDFObjectHandle value, std::set<QPDFObjGen>& seen) {
    if (value.isIndirect() && !seen.insert(value.getObjGen()).second) {
        return "@again";
    }
    if (value.isStream()) {
        std::string text = "stream";
        QPDFObjectHandle dict = value.getDict().shallowCopy();
        for (const char* key : {"/Length", "/Filter", "/DecodeParms"}) {
            dict.removeKey(key);  // the writer may compress what was not
        }
        text += describe(dict, seen);
        try {
            auto data = value.getStreamData(qpdf_dl_generalized);
            text += "{" + std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()) + "}";
        } catch (const std::exception&) {
            text += "{undecodable}";
        }
        return text;
    }
    if (value.isDictionary()) {
        if (value.getKey("/Type").isNameAndEquals("/Page")) {
            return "@page";
        }
        std::string text = "<<";
        for (auto& [key, item] : value.getDictAsMap()) {
            text += key + " " + describe(item, seen) + " ";
        }
        return text + ">>";
    }
    if (value.isArray()) {
        std::string text = "[";
        for (auto& item : value.getArrayAsVector()) {
            text += describe(item, seen) + " ";
        }
        return text + "]";
    }
    return value.unparse();
}

std::string whatPageShows(QPDFObjectHandle page) {
    std::set<QPDFObjGen> seen{page.getObjGen()};
    std::string text;
    for (const char* key : {"/Contents", "/Resources", "/MediaBox", "/CropBox", "/Rotate"}) {
        text += std::string(key) + " " + describe(page.getKey(key), seen) + "\n";
    }
    return text;
}

struct Pages {
    QPDFObjectHandle one, two, three;
};

// A malformed shape: gives an object of a three-page document a second part.
struct Shape {
    const char* name;
    std::function<void(QPDF&, Pages)> make;  // handles: by value, their accessors are not const
};

QPDFObjectHandle parse(const std::string& text) {
    return QPDFObjectHandle::parse(text);
}

QPDFObjectHandle fitPage(QPDFObjectHandle page) {
    return QPDFObjectHandle::newArray({page, QPDFObjectHandle::newName("/Fit")});
}

// The font all pages share, as addNumberedPages makes it.
QPDFObjectHandle fontOf(QPDFObjectHandle page) {
    return page.getKey("/Resources").getKey("/Font").getKey("/F1");
}

void addToStructureTree(QPDF& document, QPDFObjectHandle element) {
    QPDFObjectHandle treeRoot = document.makeIndirectObject(parse("<< /Type /StructTreeRoot >>"));
    treeRoot.replaceKey("/K", QPDFObjectHandle::newArray({element}));
    element.replaceKey("/P", treeRoot);
    document.getRoot().replaceKey("/StructTreeRoot", treeRoot);
}

// Each shape gives page 3, the one removed, something that leads the pruning
// to cut an object which page 2 or its font also is.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all{
        {"PageIsAWidgetOfTheRemovedPage",
         [](QPDF& document, Pages pages) {
             for (auto& [key, value] : parse("<< /FT /Tx /T (name) /Subtype /Widget /Rect [72 72 144 96] >>")
                                           .getDictAsMap()) {
                 pages.two.replaceKey(key, value);
             }
             pages.two.replaceKey("/P", pages.three);
             pages.three.replaceKey("/Annots", QPDFObjectHandle::newArray({pages.two}));
             document.getRoot().replaceKey(
                 "/AcroForm", QPDFObjectHandle::newDictionary({{"/Fields", QPDFObjectHandle::newArray({pages.two})}}));
         }},
        {"PageIsALinkToTheRemovedPage",
         [](QPDF&, Pages pages) {
             pages.two.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
             pages.two.replaceKey("/Rect", parse("[0 0 10 10]"));
             pages.two.replaceKey("/Dest", fitPage(pages.three));
             pages.one.replaceKey("/Annots", QPDFObjectHandle::newArray({pages.two}));
         }},
        {"PageIsABookmarkWithAGoToTheRemovedPage",
         [](QPDF& document, Pages pages) {
             QPDFObjectHandle outlines = document.makeIndirectObject(parse("<< /Type /Outlines /Count 1 >>"));
             outlines.replaceKey("/First", pages.two);
             outlines.replaceKey("/Last", pages.two);
             pages.two.replaceKey("/Title", QPDFObjectHandle::newUnicodeString("Two"));
             pages.two.replaceKey("/Parent", outlines);  // the page tree's /Parent is set again on removal
             pages.two.replaceKey("/S", QPDFObjectHandle::newName("/GoTo"));
             pages.two.replaceKey("/D", fitPage(pages.three));
             document.getRoot().replaceKey("/Outlines", outlines);
         }},
        {"PageIsAStructureElementOfTheRemovedPage",
         [](QPDF& document, Pages pages) {
             pages.two.replaceKey("/S", QPDFObjectHandle::newName("/P"));
             pages.two.replaceKey("/Pg", pages.three);
             pages.two.replaceKey("/K", QPDFObjectHandle::newInteger(0));
             addToStructureTree(document, pages.two);
         }},
        {"PageIsABeadOfTheRemovedPage",
         [](QPDF& document, Pages pages) {
             QPDFObjectHandle thread = document.makeIndirectObject(parse("<< /Type /Thread >>"));
             thread.replaceKey("/F", pages.two);
             pages.two.replaceKey("/T", thread);
             pages.two.replaceKey("/N", pages.two);
             pages.two.replaceKey("/V", pages.two);
             pages.two.replaceKey("/P", pages.three);
             pages.two.replaceKey("/R", parse("[0 0 100 100]"));
             document.getRoot().replaceKey("/Threads", QPDFObjectHandle::newArray({thread}));
         }},
        // (A page with /Kids would be read as a node of the page tree.)
        {"FontIsAFieldWithItsOnlyWidgetOnTheRemovedPage",
         [](QPDF& document, Pages pages) {
             QPDFObjectHandle font = fontOf(pages.two);
             QPDFObjectHandle widget =
                 document.makeIndirectObject(parse("<< /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>"));
             widget.replaceKey("/P", pages.three);
             widget.replaceKey("/Parent", font);
             font.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
             font.replaceKey("/T", QPDFObjectHandle::newString("field"));
             font.replaceKey("/Kids", QPDFObjectHandle::newArray({widget}));
             pages.three.replaceKey("/Annots", QPDFObjectHandle::newArray({widget}));
             document.getRoot().replaceKey(
                 "/AcroForm", QPDFObjectHandle::newDictionary({{"/Fields", QPDFObjectHandle::newArray({font})}}));
         }},
        {"ContentStreamIsAnAnnotationOfTheRemovedPage",
         [](QPDF&, Pages pages) {
             pages.three.replaceKey("/Annots", QPDFObjectHandle::newArray({pages.two.getKey("/Contents")}));
         }},
        {"FontIsAStructureElementOfTheRemovedPage",
         [](QPDF& document, Pages pages) {
             QPDFObjectHandle font = fontOf(pages.two);
             font.replaceKey("/S", QPDFObjectHandle::newName("/Span"));
             font.replaceKey("/Pg", pages.three);
             font.replaceKey("/K", QPDFObjectHandle::newInteger(0));
             addToStructureTree(document, font);
         }},
        {"FontIsAGoToTheRemovedPage",
         [](QPDF& document, Pages pages) {
             QPDFObjectHandle font = fontOf(pages.two);
             font.replaceKey("/S", QPDFObjectHandle::newName("/GoTo"));
             font.replaceKey("/D", fitPage(pages.three));
             document.getRoot().replaceKey("/OpenAction", font);
         }},
        {"FontWidthsAreADestinationOfTheRemovedPage",
         [](QPDF& document, Pages pages) {
             QPDFObjectHandle widths = document.makeIndirectObject(fitPage(pages.three));
             fontOf(pages.two).replaceKey("/Widths", widths);
             document.getRoot().replaceKey("/Dests", QPDFObjectHandle::newDictionary({{"/three", widths}}));
         }},
        // The removed page leaves the page tree but stays where page 2 uses it.
        {"RemovedPageIsAResourceOfAKeptPage",
         [](QPDF&, Pages pages) {
             QPDFObjectHandle resources = pages.two.getKey("/Resources").shallowCopy();  // the pages share one
             resources.replaceKey("/Properties", QPDFObjectHandle::newDictionary({{"/P0", pages.three}}));
             pages.two.replaceKey("/Resources", resources);
         }},
    };
    return all;
}

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

class KeptPagesSurvive : public ::testing::TestWithParam<Shape> {};

TEST_P(KeptPagesSurvive, RemovingTheLastPageKeepsTheOthersAsTheyWere) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    {
        QPDF document;
        document.emptyPDF();
        addNumberedPages(document, 3);
        const std::vector<QPDFObjectHandle> pages = document.getAllPages();
        GetParam().make(document, {pages[0], pages[1], pages[2]});
        writeDocument(document, input);
    }
    std::vector<std::string> shownBefore;
    {
        QPDF before;
        before.processFile(input.c_str());
        for (auto& page : before.getAllPages()) {
            shownBefore.push_back(whatPageShows(page));
        }
    }
    ASSERT_EQ(shownBefore.size(), 3u);

    removePages(input.string(), output.string(), 3, 3);

    QPDF after;
    after.processFile(output.c_str());
    QPDFObjectHandle tree = after.getRoot().getKey("/Pages");
    EXPECT_EQ(tree.getKey("/Count").getIntValue(), 2);
    QPDFObjectHandle kids = tree.getKey("/Kids");
    ASSERT_EQ(kids.getArrayNItems(), 2) << kids.unparse();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        QPDFObjectHandle page = kids.getArrayItem(i);
        ASSERT_TRUE(page.isDictionary()) << page.unparse();
        EXPECT_EQ(pageNumberOf(page), i + 1);
        EXPECT_EQ(whatPageShows(page), shownBefore[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(after.getAllPages().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(MalformedShapes, KeptPagesSurvive, ::testing::ValuesIn(shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
