/*
 * Builds three-page documents in which page 2, or something page 2 uses, also plays a part tied to
 * page 3. The table pairs a name with a function that edits a finished document; writeMalformedPdf
 * makes the pages, hands their handles to one such function and writes the file. Copies of a
 * QPDFObjectHandle refer to the same object, so a change made through a handle passed by value
 * still lands in the document.
 */
#include "engine/tests/support/MalformedPdf.h"

#include <qpdf/QPDF.hh>

namespace pdftest {

// The parsed object is a direct one. Where two places must refer to the same object, the caller
// first passes it to makeIndirectObject.
QPDFObjectHandle pdfObject(const std::string& text) {
    return QPDFObjectHandle::parse(text);
}

QPDFObjectHandle fitPage(QPDFObjectHandle page) {
    return QPDFObjectHandle::newArray({page, QPDFObjectHandle::newName("/Fit")});
}

// Reads the page's own /Resources without looking at its parents, which works because a flat page
// tree puts them on each page. Since the font is shared, a key set on the result shows on all
// three pages.
QPDFObjectHandle fontOf(QPDFObjectHandle page) {
    return page.getKey("/Resources").getKey("/Font").getKey("/F1");
}

// The element must be indirect: the tree root and the element point at each other, and a loop of
// direct objects could not be written. Overwrites the element's /P and the document's
// /StructTreeRoot.
void addToStructureTree(QPDF& document, QPDFObjectHandle element) {
    QPDFObjectHandle treeRoot = document.makeIndirectObject(pdfObject("<< /Type /StructTreeRoot >>"));
    treeRoot.replaceKey("/K", QPDFObjectHandle::newArray({element}));
    element.replaceKey("/P", treeRoot);
    document.getRoot().replaceKey("/StructTreeRoot", treeRoot);
}

const std::vector<MalformedShape>& malformedShapes() {
    static const std::vector<MalformedShape> all{
        {"PageIsAWidgetOfTheRemovedPage",
         [](QPDF& document, ThreePages pages) {
             // getDictAsMap returns a map of its own, so the loop does not depend on the temporary
             // dictionary. Setting the keys one by one keeps the page's /Type, /Contents and
             // /Parent beside the widget's keys.
             for (auto& [key, value] : pdfObject("<< /FT /Tx /T (name) /Subtype /Widget /Rect [72 72 144 96] >>")
                                           .getDictAsMap()) {
                 pages.two.replaceKey(key, value);
             }
             pages.two.replaceKey("/P", pages.three);
             pages.three.replaceKey("/Annots", QPDFObjectHandle::newArray({pages.two}));
             // Page 2 is now reached in two more ways, as an annotation of page 3 and as a field
             // of the form.
             document.getRoot().replaceKey(
                 "/AcroForm", QPDFObjectHandle::newDictionary({{"/Fields", QPDFObjectHandle::newArray({pages.two})}}));
         }},
        {"PageIsALinkToTheRemovedPage",
         [](QPDF&, ThreePages pages) {
             pages.two.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
             pages.two.replaceKey("/Rect", pdfObject("[0 0 10 10]"));
             pages.two.replaceKey("/Dest", fitPage(pages.three));
             // The link sits on page 1, which is kept, while its destination is page 3; so the
             // reference to cut is found from a kept page.
             pages.one.replaceKey("/Annots", QPDFObjectHandle::newArray({pages.two}));
         }},
        {"PageIsABookmarkWithAGoToTheRemovedPage",
         [](QPDF& document, ThreePages pages) {
             QPDFObjectHandle outlines = document.makeIndirectObject(pdfObject("<< /Type /Outlines /Count 1 >>"));
             // First and last are the same item, in keeping with /Count 1, so no /Next or /Prev is
             // needed.
             outlines.replaceKey("/First", pages.two);
             outlines.replaceKey("/Last", pages.two);
             pages.two.replaceKey("/Title", QPDFObjectHandle::newUnicodeString("Two"));
             pages.two.replaceKey("/Parent", outlines);  // the page tree's /Parent is set again on removal
             // With /S and /D set on the item itself instead of under an /A, the page is a GoTo
             // action as well as a bookmark.
             pages.two.replaceKey("/S", QPDFObjectHandle::newName("/GoTo"));
             pages.two.replaceKey("/D", fitPage(pages.three));
             document.getRoot().replaceKey("/Outlines", outlines);
         }},
        {"PageIsAStructureElementOfTheRemovedPage",
         [](QPDF& document, ThreePages pages) {
             pages.two.replaceKey("/S", QPDFObjectHandle::newName("/P"));
             pages.two.replaceKey("/Pg", pages.three);
             // The 0 is a marked-content number on the page named by /Pg, here page 3. The
             // element's /P is set by addToStructureTree.
             pages.two.replaceKey("/K", QPDFObjectHandle::newInteger(0));
             addToStructureTree(document, pages.two);
         }},
        {"PageIsABeadOfTheRemovedPage",
         [](QPDF& document, ThreePages pages) {
             QPDFObjectHandle thread = document.makeIndirectObject(pdfObject("<< /Type /Thread >>"));
             thread.replaceKey("/F", pages.two);
             pages.two.replaceKey("/T", thread);
             // Beads form a ring, so a thread of one bead names itself as both next and previous.
             pages.two.replaceKey("/N", pages.two);
             pages.two.replaceKey("/V", pages.two);
             pages.two.replaceKey("/P", pages.three);
             pages.two.replaceKey("/R", pdfObject("[0 0 100 100]"));
             document.getRoot().replaceKey("/Threads", QPDFObjectHandle::newArray({thread}));
         }},
        // (A page with /Kids would be read as a node of the page tree.)
        {"FontIsAFieldWithItsOnlyWidgetOnTheRemovedPage",
         [](QPDF& document, ThreePages pages) {
             QPDFObjectHandle font = fontOf(pages.two);
             QPDFObjectHandle widget =
                 document.makeIndirectObject(pdfObject("<< /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>"));
             widget.replaceKey("/P", pages.three);
             widget.replaceKey("/Parent", font);
             font.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
             font.replaceKey("/T", QPDFObjectHandle::newString("field"));
             // The font becomes a field whose single kid is on page 3: without that widget the
             // field has nothing left to show, yet the pages still need the font.
             font.replaceKey("/Kids", QPDFObjectHandle::newArray({widget}));
             pages.three.replaceKey("/Annots", QPDFObjectHandle::newArray({widget}));
             document.getRoot().replaceKey(
                 "/AcroForm", QPDFObjectHandle::newDictionary({{"/Fields", QPDFObjectHandle::newArray({font})}}));
         }},
        {"ContentStreamIsAnAnnotationOfTheRemovedPage",
         [](QPDF&, ThreePages pages) {
             // The array takes a reference to page 2's stream, not a copy, so page 2 draws with
             // the same object that page 3 lists as an annotation.
             pages.three.replaceKey("/Annots", QPDFObjectHandle::newArray({pages.two.getKey("/Contents")}));
         }},
        {"FontIsAStructureElementOfTheRemovedPage",
         [](QPDF& document, ThreePages pages) {
             QPDFObjectHandle font = fontOf(pages.two);
             font.replaceKey("/S", QPDFObjectHandle::newName("/Span"));
             font.replaceKey("/Pg", pages.three);
             font.replaceKey("/K", QPDFObjectHandle::newInteger(0));
             addToStructureTree(document, font);
         }},
        {"FontIsAGoToTheRemovedPage",
         [](QPDF& document, ThreePages pages) {
             QPDFObjectHandle font = fontOf(pages.two);
             font.replaceKey("/S", QPDFObjectHandle::newName("/GoTo"));
             font.replaceKey("/D", fitPage(pages.three));
             document.getRoot().replaceKey("/OpenAction", font);
         }},
        {"FontWidthsAreADestinationOfTheRemovedPage",
         [](QPDF& document, ThreePages pages) {
             // Made indirect so that the font's /Widths and the named destination are one object,
             // not two equal arrays.
             QPDFObjectHandle widths = document.makeIndirectObject(fitPage(pages.three));
             fontOf(pages.two).replaceKey("/Widths", widths);
             document.getRoot().replaceKey("/Dests", QPDFObjectHandle::newDictionary({{"/three", widths}}));
         }},
        // The structure tree is then part of what page 2 is shown with, damaged
        // number tree and all: it is left exactly as it is.
        {"FontLeadsToAStructureTreeWithAnOddNumberTree",
         [](QPDF& document, ThreePages pages) {
             QPDFObjectHandle element =
                 document.makeIndirectObject(pdfObject("<< /Type /StructElem /S /P /K 0 >>"));
             element.replaceKey("/Pg", pages.three);
             addToStructureTree(document, element);
             // A number tree lists pairs of key and value. Here 0 has its value, but the closing 1
             // has none, which makes three items.
             QPDFObjectHandle nums = QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(0),
                                                                 QPDFObjectHandle::newArray({element}),
                                                                 QPDFObjectHandle::newInteger(1)});
             document.getRoot().getKey("/StructTreeRoot").replaceKey(
                 "/ParentTree", QPDFObjectHandle::newDictionary({{"/Nums", nums}}));
             pages.three.replaceKey("/StructParents", QPDFObjectHandle::newInteger(0));
             // From the font this key leads to the element, and on through its /P to the tree root
             // and the /ParentTree.
             fontOf(pages.two).replaceKey("/Extra", element);
         }},
        // The removed page leaves the page tree but stays where page 2 uses it.
        {"RemovedPageIsAResourceOfAKeptPage",
         [](QPDF&, ThreePages pages) {
             QPDFObjectHandle resources = pages.two.getKey("/Resources").shallowCopy();  // the pages share one
             resources.replaceKey("/Properties", QPDFObjectHandle::newDictionary({{"/P0", pages.three}}));
             pages.two.replaceKey("/Resources", resources);
         }},
    };
    return all;
}

void writeMalformedPdf(const fs::path& path, const MalformedShape& shape) {
    QPDF document;
    document.emptyPDF();
    addNumberedPages(document, 3);
    // Takes the handles before the shape runs, in page order: index 0 becomes `one`, index 2
    // becomes `three`.
    const std::vector<QPDFObjectHandle> pages = document.getAllPages();
    shape.make(document, {pages[0], pages[1], pages[2]});
    writeDocument(document, path);
}

}  // namespace pdftest
