/*
 * Writes a ten-page PDF whose pages are referred to in many ways at once: structure tree, links,
 * form fields, named destinations, bookmarks, article threads and the opening action. The parts
 * are built in memory through shared handles and written once at the end. Their order matters in
 * places: tagged contents and links draw on one counter and fill the same lists, so the structure
 * tree is closed only after the last link.
 */
#include "engine/tests/support/RichPdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <string>
#include <vector>

namespace pdftest {

void writeRichPdf(const fs::path& path) {
    QPDF document;
    document.emptyPDF();
    addNumberedPages(document, 10);
    std::vector<QPDFObjectHandle> pages = document.getAllPages();
    auto page = [&](int number) { return pages.at(static_cast<size_t>(number - 1)); };
    auto parse = [](const std::string& text) { return QPDFObjectHandle::parse(text); };
    // Marks an object with the number of the page it belongs to, so that it can be recognized in a
    // written file. A stream has no keys itself, so its dictionary takes the mark. Returns the
    // same object, which lets calls be nested.
    auto owned = [](QPDFObjectHandle object, int number) {
        (object.isStream() ? object.getDict() : object)
            .replaceKey("/TestOwnerPage", QPDFObjectHandle::newInteger(number));
        return object;
    };
    auto fit = [&](int number) { return QPDFObjectHandle::newArray({page(number), QPDFObjectHandle::newName("/Fit")}); };
    QPDFObjectHandle root = document.getRoot();

    // Tagged contents with an image of the page's own.
    QPDFObjectHandle structRoot = document.makeIndirectObject(parse("<< /Type /StructTreeRoot >>"));
    // Starts with an empty /K array. Later getKey("/K").appendItem calls grow that same array in
    // place.
    QPDFObjectHandle documentElement =
        document.makeIndirectObject(parse("<< /Type /StructElem /S /Document /K [] >>"));
    documentElement.replaceKey("/P", structRoot);
    structRoot.replaceKey("/K", QPDFObjectHandle::newArray({documentElement}));
    QPDFObjectHandle parentNums = QPDFObjectHandle::newArray();
    QPDFObjectHandle idNames = QPDFObjectHandle::newArray();
    // One counter for pages and links: the pages take keys 0 to 9, the four links 10 to 13. As it
    // only rises, the pairs in parentNums come out sorted, as a number tree requires.
    int nextStructKey = 0;
    for (int n = 1; n <= 10; ++n) {
        // Three bytes are one RGB pixel of 8 bits per component. Their value is the page number,
        // so the images differ in content too.
        QPDFObjectHandle image = owned(document.newStream(std::string(3, static_cast<char>(n))), n);
        image.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        image.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        image.getDict().replaceKey("/Width", QPDFObjectHandle::newInteger(1));
        image.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(1));
        image.getDict().replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
        image.getDict().replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        // The pages share one resource dictionary. Without a copy each round would replace the
        // same /XObject, and all pages would end up with the image of page 10.
        QPDFObjectHandle resources = page(n).getKey("/Resources").shallowCopy();
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary({{"/Im", image}}));
        page(n).replaceKey("/Resources", resources);
        // The marked content has number 0 on its page, which is what the /K 0 of the paragraph
        // below refers to. The image is drawn after EMC, outside the tagged part.
        QPDFObjectHandle contents = owned(document.newStream("/P << /MCID 0 >> BDC " + pageContent(n, 0) +
                                                             "EMC q 10 0 0 10 0 0 cm /Im Do Q\n"),
                                          n);
        page(n).replaceKey("/Contents", contents);
        page(n).replaceKey("/StructParents", QPDFObjectHandle::newInteger(nextStructKey));

        QPDFObjectHandle paragraph = document.makeIndirectObject(parse("<< /Type /StructElem /S /P /K 0 >>"));
        paragraph.replaceKey("/P", documentElement);
        paragraph.replaceKey("/Pg", page(n));
        paragraph.replaceKey("/ID", QPDFObjectHandle::newString("p" + std::to_string(n)));
        documentElement.getKey("/K").appendItem(paragraph);
        parentNums.appendItem(QPDFObjectHandle::newInteger(nextStructKey++));
        // A page's entry is an array indexed by marked-content number, so the paragraph is at
        // index 0. A link's entry, in addLink, is the element itself.
        parentNums.appendItem(QPDFObjectHandle::newArray({paragraph}));
        idNames.appendItem(QPDFObjectHandle::newString("p" + std::to_string(n)));
        idNames.appendItem(paragraph);
    }
    // ID tree keys must be sorted: p1, p10, p2, ...
    {
        std::map<std::string, QPDFObjectHandle> sorted;
        // The array alternates ID and element, so i steps over pairs. The map orders the IDs as
        // strings, and the array is then rebuilt from it.
        for (int i = 0; i < idNames.getArrayNItems(); i += 2) {
            sorted.emplace(idNames.getArrayItem(i).getStringValue(), idNames.getArrayItem(i + 1));
        }
        idNames = QPDFObjectHandle::newArray();
        for (auto& [key, value] : sorted) {
            idNames.appendItem(QPDFObjectHandle::newString(key));
            idNames.appendItem(value);
        }
    }

    auto addAnnotation = [&](int onPage, QPDFObjectHandle annotation) {
        // Made indirect because the page's /Annots, the form and the structure tree may all refer
        // to the same annotation.
        annotation = document.makeIndirectObject(annotation);
        annotation.replaceKey("/P", page(onPage));
        if (!page(onPage).hasKey("/Annots")) {
            page(onPage).replaceKey("/Annots", QPDFObjectHandle::newArray());
        }
        page(onPage).getKey("/Annots").appendItem(annotation);
        return annotation;
    };
    // `key` is "/Dest" for a destination or "/A" for an action. Each link also gets a structure
    // element, tied both ways: the link finds it through /StructParent, and it finds the link
    // through an object reference.
    auto addLink = [&](int onPage, const std::string& key, QPDFObjectHandle target) {
        QPDFObjectHandle link = addAnnotation(onPage, parse("<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] >>"));
        link.replaceKey(key, target);
        link.replaceKey("/StructParent", QPDFObjectHandle::newInteger(nextStructKey));
        QPDFObjectHandle element = document.makeIndirectObject(parse("<< /Type /StructElem /S /Link >>"));
        element.replaceKey("/P", documentElement);
        element.replaceKey("/Pg", page(onPage));
        QPDFObjectHandle reference = parse("<< /Type /OBJR >>");
        reference.replaceKey("/Obj", link);
        element.replaceKey("/K", QPDFObjectHandle::newArray({reference}));
        documentElement.getKey("/K").appendItem(element);
        parentNums.appendItem(QPDFObjectHandle::newInteger(nextStructKey++));
        parentNums.appendItem(element);
        return link;
    };
    // Page 2 links forward in three styles: a direct destination, an action and a name. The name
    // "chap7" is defined with the named destinations further down. The link on page 6 leads back
    // to page 2.
    addLink(2, "/Dest", fit(7));
    QPDFObjectHandle goTo9 = parse("<< /S /GoTo >>");
    goTo9.replaceKey("/D", fit(9));
    addLink(2, "/A", goTo9);
    addLink(2, "/Dest", QPDFObjectHandle::newString("chap7"));
    owned(addLink(6, "/Dest", fit(2)), 6);

    structRoot.replaceKey("/ParentTree", QPDFObjectHandle::newDictionary({{"/Nums", parentNums}}));
    // The number is copied here, so this must follow the last addLink. Its value is 14, the first
    // key not in use.
    structRoot.replaceKey("/ParentTreeNextKey", QPDFObjectHandle::newInteger(nextStructKey));
    structRoot.replaceKey("/IDTree", QPDFObjectHandle::newDictionary({{"/Names", idNames}}));
    root.replaceKey("/StructTreeRoot", structRoot);
    root.replaceKey("/MarkInfo", parse("<< /Marked true >>"));

    // The form.
    auto widget = [&](int onPage) {
        return addAnnotation(onPage, parse("<< /Type /Annot /Subtype /Widget /Rect [0 60 50 80] >>"));
    };
    // Field and widget are one object here, so the field lives on page 6 alone.
    QPDFObjectHandle alone = owned(widget(6), 6);
    alone.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
    alone.replaceKey("/T", QPDFObjectHandle::newString("alone"));
    // A field with two widgets, on pages 5 and 9: removing one of these pages must leave the field
    // with the other. Only the widget on page 5 carries an owner mark.
    QPDFObjectHandle split = document.makeIndirectObject(parse("<< /FT /Tx /T (split) >>"));
    QPDFObjectHandle splitOn5 = owned(widget(5), 5);
    QPDFObjectHandle splitOn9 = widget(9);
    splitOn5.replaceKey("/Parent", split);
    splitOn9.replaceKey("/Parent", split);
    split.replaceKey("/Kids", QPDFObjectHandle::newArray({splitOn5, splitOn9}));
    QPDFObjectHandle keptField = widget(1);
    keptField.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
    keptField.replaceKey("/T", QPDFObjectHandle::newString("kept"));
    QPDFObjectHandle form = parse("<< /DA (/Helv 0 Tf 0 g) >>");
    form.replaceKey("/Fields", QPDFObjectHandle::newArray({alone, split, keptField}));
    root.replaceKey("/AcroForm", form);

    // Named destinations.
    QPDFObjectHandle chap9 = QPDFObjectHandle::newDictionary({{"/D", fit(9)}});
    root.replaceKey("/Names", QPDFObjectHandle::newDictionary(
                                  {{"/Dests", QPDFObjectHandle::newDictionary(
                                                  {{"/Names", QPDFObjectHandle::newArray(
                                                                  {QPDFObjectHandle::newString("chap6"), fit(6),
                                                                   QPDFObjectHandle::newString("chap7"), fit(7),
                                                                   QPDFObjectHandle::newString("chap8"), fit(8),
                                                                   QPDFObjectHandle::newString("chap9"), chap9})}})}}));
    // The older kind of named destinations, a plain dictionary in the catalog with names as keys.
    // The bookmark "Nine" uses "/nine".
    root.replaceKey("/Dests", QPDFObjectHandle::newDictionary({{"/nine", fit(9)}, {"/five", fit(5)}}));

    // Bookmarks.
    QPDFObjectHandle outlines = document.makeIndirectObject(parse("<< /Type /Outlines >>"));
    auto item = [&](const std::string& title, QPDFObjectHandle parent) {
        QPDFObjectHandle entry = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
        entry.replaceKey("/Title", QPDFObjectHandle::newString(title));
        entry.replaceKey("/Parent", parent);
        return entry;
    };
    // Links the kids in both directions; the first gets no /Prev and the last no /Next. Needs at
    // least one kid, as front() and back() are taken unchecked.
    auto chain = [](QPDFObjectHandle parent, std::vector<QPDFObjectHandle> kids) {
        parent.replaceKey("/First", kids.front());
        parent.replaceKey("/Last", kids.back());
        parent.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(kids.size())));
        for (size_t i = 0; i + 1 < kids.size(); ++i) {
            kids[i].replaceKey("/Next", kids[i + 1]);
            kids[i + 1].replaceKey("/Prev", kids[i]);
        }
    };
    // The bookmarks use each style of target: Front and Seven a direct destination, Two an action,
    // Six a string name, Nine a name object, Eight an action with a string name. Nowhere has no
    // target at all.
    QPDFObjectHandle front = item("Front", outlines);
    front.replaceKey("/Dest", fit(1));
    QPDFObjectHandle two = item("Two", front);
    QPDFObjectHandle goTo2 = parse("<< /S /GoTo >>");
    goTo2.replaceKey("/D", fit(2));
    two.replaceKey("/A", goTo2);
    QPDFObjectHandle six = item("Six", front);
    six.replaceKey("/Dest", QPDFObjectHandle::newString("chap6"));
    QPDFObjectHandle seven = item("Seven", outlines);
    seven.replaceKey("/Dest", fit(7));
    QPDFObjectHandle nine = item("Nine", seven);
    nine.replaceKey("/Dest", QPDFObjectHandle::newName("/nine"));
    QPDFObjectHandle eight = item("Eight", seven);
    eight.replaceKey("/A", parse("<< /S /GoTo /D (chap8) >>"));
    QPDFObjectHandle nowhere = item("Nowhere", outlines);
    chain(front, {two, six});
    chain(seven, {nine, eight});
    chain(outlines, {front, seven, nowhere});
    root.replaceKey("/Outlines", outlines);

    // Article threads.
    auto thread = [&](const std::string& title, std::vector<int> onPages) {
        QPDFObjectHandle entry = document.makeIndirectObject(parse("<< /Type /Thread >>"));
        entry.replaceKey("/I", QPDFObjectHandle::newDictionary({{"/Title", QPDFObjectHandle::newString(title)}}));
        std::vector<QPDFObjectHandle> beads;
        for (int n : onPages) {
            QPDFObjectHandle bead = owned(document.makeIndirectObject(parse("<< /Type /Bead /R [0 0 100 100] >>")), n);
            bead.replaceKey("/P", page(n));
            if (!page(n).hasKey("/B")) {
                page(n).replaceKey("/B", QPDFObjectHandle::newArray());
            }
            page(n).getKey("/B").appendItem(bead);
            beads.push_back(bead);
        }
        beads.front().replaceKey("/T", entry);
        for (size_t i = 0; i < beads.size(); ++i) {
            // The remainder closes the ring: for pages 4, 6 and 9 the beads run 4, 6, 9 and back
            // to 4. The single bead of "Aside" points to itself.
            beads[i].replaceKey("/N", beads[(i + 1) % beads.size()]);
            beads[(i + 1) % beads.size()].replaceKey("/V", beads[i]);
        }
        entry.replaceKey("/F", beads.front());
        return entry;
    };
    root.replaceKey("/Threads", QPDFObjectHandle::newArray({thread("Story", {4, 6, 9}), thread("Aside", {7})}));

    // Keys are page indexes from 0: pages 1 to 3 are labelled i, ii, iii, and decimal numbers
    // start again at 1 on page 4.
    root.replaceKey("/PageLabels", parse("<< /Nums [0 << /S /r >> 3 << /S /D >>] >>"));
    root.replaceKey("/OpenAction", fit(7));
    root.replaceKey("/Metadata",
                    document.newStream("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta "
                                       "xmlns:x='adobe:ns:meta/'/><?xpacket end='w'?>"));
    // getKey gives a handle to the stream already in the catalog, so its dictionary can still be
    // completed here.
    root.getKey("/Metadata").getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    root.getKey("/Metadata").getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));

    writeDocument(document, path);
}

}  // namespace pdftest
