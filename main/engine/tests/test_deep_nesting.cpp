// A file can nest its objects as deep as it likes: a chain of 60,000 form
// fields, each the only kid of the one before, is a few megabytes. Removing
// the page at the end of such a chain must neither overflow the stack nor
// leave the page in the output, whatever kind of chain leads to it.

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/RemovePages.h"
#include "engine/tests/support/PdfTestSupport.h"
#include "engine/tests/support/ProcessTestSupport.h"

using namespace pdftest;

namespace {

// Far deeper than a recursion over the chain could go on the stack: 60,000
// fields crashed the form pruning when it recursed (20,000 did not). The
// other chains are shorter to keep the test quick; no walk may recurse over
// them either.
constexpr int FieldChainLength = 60'000;
constexpr int ChainLength = 20'000;

QPDFObjectHandle parse(const std::string& text) {
    return QPDFObjectHandle::parse(text);
}

QPDFObjectHandle fitPage(QPDFObjectHandle page) {
    return QPDFObjectHandle::newArray({page, QPDFObjectHandle::newName("/Fit")});
}

// `length` indirect objects made from `text`, each linked to the next by
// `down` (as the only item of an array when `inArray`) and, when `up` is
// given, back to the one before by `up`.
std::vector<QPDFObjectHandle> chain(QPDF& document, const std::string& text, const std::string& down, bool inArray,
                                    const std::string& up = "", int length = ChainLength) {
    std::vector<QPDFObjectHandle> links;
    for (int i = 0; i < length; ++i) {
        links.push_back(document.makeIndirectObject(parse(text)));
        if (i > 0) {
            QPDFObjectHandle next = links.back();
            links[links.size() - 2].replaceKey(down, inArray ? QPDFObjectHandle::newArray({next}) : next);
            if (!up.empty()) {
                next.replaceKey(up, links[links.size() - 2]);
            }
        }
    }
    return links;
}

void addAnnotation(QPDFObjectHandle page, QPDFObjectHandle annotation) {
    if (!page.hasKey("/Annots")) {
        page.replaceKey("/Annots", QPDFObjectHandle::newArray());
    }
    page.getKey("/Annots").appendItem(annotation);
    annotation.replaceKey("/P", page);
}

// Follows `key` from `start` as long as it leads to a dictionary (or to an
// array whose first item is one), at most `limit` steps; returns the objects
// met, `start` first.
std::vector<QPDFObjectHandle> follow(QPDFObjectHandle start, const std::string& key, int limit) {
    std::vector<QPDFObjectHandle> met{start};
    for (QPDFObjectHandle next = start.getKey(key); static_cast<int>(met.size()) <= limit; next = next.getKey(key)) {
        if (next.isArray() && next.getArrayNItems() > 0) {
            next = next.getArrayItem(0);
        }
        if (!next.isDictionary()) {
            break;
        }
        met.push_back(next);
    }
    return met;
}

// One kind of chain: `build` hangs it on a four-page document so that its
// far end leads to page 2; `check` looks at the document written without
// page 2.
struct DeepChain {
    const char* name;
    std::function<void(QPDF& document, std::vector<QPDFObjectHandle> pages)> build;
    std::function<void(QPDF& output, std::vector<QPDFObjectHandle> pages)> check;
};

const DeepChain deepChains[] = {
    {"FormFields",
     [](QPDF& document, auto pages) {
         std::vector<QPDFObjectHandle> fields =
             chain(document, "<< /FT /Tx /T (f) >>", "/Kids", true, "/Parent", FieldChainLength);
         QPDFObjectHandle widget = fields.back();
         widget.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
         widget.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
         widget.replaceKey("/Rect", parse("[0 0 50 20]"));
         addAnnotation(pages[1], widget);
         QPDFObjectHandle kept = document.makeIndirectObject(
             parse("<< /Type /Annot /Subtype /Widget /Rect [0 0 50 20] /FT /Tx /T (kept) >>"));
         addAnnotation(pages[0], kept);
         QPDFObjectHandle form = QPDFObjectHandle::newDictionary();
         form.replaceKey("/Fields", QPDFObjectHandle::newArray({fields[0], kept}));
         document.getRoot().replaceKey("/AcroForm", form);
     },
     [](QPDF& output, auto) {
         QPDFObjectHandle fields = output.getRoot().getKey("/AcroForm").getKey("/Fields");
         ASSERT_EQ(fields.getArrayNItems(), 1) << "the whole chain leaves the form with its only widget";
         EXPECT_EQ(fields.getArrayItem(0).getKey("/T").getUTF8Value(), "kept");
     }},
    {"OutlineItems",
     [](QPDF& document, auto pages) {
         std::vector<QPDFObjectHandle> items =
             chain(document, "<< /Title (item) /Count 1 >>", "/First", false, "/Parent");
         for (auto& item : items) {
             if (item.hasKey("/First")) {
                 item.replaceKey("/Last", item.getKey("/First"));
             }
         }
         items.back().replaceKey("/Dest", fitPage(pages[1]));
         QPDFObjectHandle outlines = document.makeIndirectObject(parse("<< /Type /Outlines /Count 1 >>"));
         outlines.replaceKey("/First", items[0]);
         outlines.replaceKey("/Last", items[0]);
         items[0].replaceKey("/Parent", outlines);
         document.getRoot().replaceKey("/Outlines", outlines);
     },
     [](QPDF& output, auto) {
         std::vector<QPDFObjectHandle> items = follow(output.getRoot().getKey("/Outlines"), "/First", ChainLength);
         ASSERT_EQ(items.size(), static_cast<size_t>(ChainLength) + 1) << "every bookmark keeps its place";
         EXPECT_FALSE(items.back().hasKey("/Dest"));
         EXPECT_EQ(items.back().getKey("/Title").getUTF8Value(), "item");
     }},
    {"StructureElements",
     [](QPDF& document, auto pages) {
         std::vector<QPDFObjectHandle> elements =
             chain(document, "<< /Type /StructElem /S /Div >>", "/K", false, "/P");
         elements.back().replaceKey("/Pg", pages[1]);
         elements.back().replaceKey("/K", QPDFObjectHandle::newInteger(0));
         QPDFObjectHandle kept = document.makeIndirectObject(parse("<< /Type /StructElem /S /P /K 0 >>"));
         kept.replaceKey("/Pg", pages[0]);
         QPDFObjectHandle treeRoot = document.makeIndirectObject(parse("<< /Type /StructTreeRoot >>"));
         treeRoot.replaceKey("/K", QPDFObjectHandle::newArray({elements[0], kept}));
         elements[0].replaceKey("/P", treeRoot);
         kept.replaceKey("/P", treeRoot);
         document.getRoot().replaceKey("/StructTreeRoot", treeRoot);
     },
     [](QPDF& output, auto pages) {
         QPDFObjectHandle kids = output.getRoot().getKey("/StructTreeRoot").getKey("/K");
         ASSERT_EQ(kids.getArrayNItems(), 1) << "the chain held only content of page 2";
         EXPECT_TRUE(kids.getArrayItem(0).getKey("/Pg").isSameObjectAs(pages[0]));
     }},
    {"NameTreeOfDestinations",
     [](QPDF& document, auto pages) {
         std::vector<QPDFObjectHandle> nodes = chain(document, "<< /Limits [(two) (two)] >>", "/Kids", true);
         nodes[0].removeKey("/Limits");
         nodes.back().replaceKey("/Names", QPDFObjectHandle::newArray({QPDFObjectHandle::newString("two"),
                                                                       fitPage(pages[1])}));
         document.getRoot().replaceKey("/Names", QPDFObjectHandle::newDictionary({{"/Dests", nodes[0]}}));
     },
     {}},
    {"NumberTreeOfStructureParents",
     [](QPDF& document, auto pages) {
         QPDFObjectHandle element = document.makeIndirectObject(parse("<< /Type /StructElem /S /P /K 0 >>"));
         element.replaceKey("/Pg", pages[1]);
         pages[1].replaceKey("/StructParents", QPDFObjectHandle::newInteger(0));
         std::vector<QPDFObjectHandle> nodes = chain(document, "<< /Limits [0 0] >>", "/Kids", true);
         nodes[0].removeKey("/Limits");
         nodes.back().replaceKey("/Nums", QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(0),
                                                                      QPDFObjectHandle::newArray({element})}));
         QPDFObjectHandle treeRoot = document.makeIndirectObject(parse("<< /Type /StructTreeRoot >>"));
         treeRoot.replaceKey("/K", QPDFObjectHandle::newArray({element}));
         treeRoot.replaceKey("/ParentTree", nodes[0]);
         element.replaceKey("/P", treeRoot);
         document.getRoot().replaceKey("/StructTreeRoot", treeRoot);
     },
     {}},
    {"NumberTreeOfPageLabels",
     [](QPDF& document, auto) {
         std::vector<QPDFObjectHandle> nodes = chain(document, "<< /Limits [0 0] >>", "/Kids", true);
         nodes[0].removeKey("/Limits");
         nodes.back().replaceKey("/Nums", parse("[0 << /S /r >>]"));
         document.getRoot().replaceKey("/PageLabels", nodes[0]);
     },
     {}},
    {"ActionChain",
     [](QPDF& document, auto pages) {
         std::vector<QPDFObjectHandle> actions = chain(document, "<< /S /Named /N /NextPage >>", "/Next", false);
         actions.back().replaceKey("/S", QPDFObjectHandle::newName("/GoTo"));
         actions.back().removeKey("/N");
         actions.back().replaceKey("/D", fitPage(pages[1]));
         document.getRoot().replaceKey("/OpenAction", actions[0]);
     },
     [](QPDF& output, auto) {
         std::vector<QPDFObjectHandle> actions =
             follow(output.getRoot().getKey("/OpenAction"), "/Next", ChainLength);
         EXPECT_EQ(actions.size(), static_cast<size_t>(ChainLength) - 1) << "only the go-to to page 2 is cut";
         EXPECT_TRUE(actions.back().getKey("/N").isNameAndEquals("/NextPage"));
     }},
    {"ArticleBeads",
     [](QPDF& document, auto pages) {
         // Beads on pages 1 and 2 in turn, in one ring.
         std::vector<QPDFObjectHandle> beads = chain(document, "<< /Type /Bead /R [0 0 10 10] >>", "/N", false, "/V");
         beads.back().replaceKey("/N", beads.front());
         beads.front().replaceKey("/V", beads.back());
         for (size_t i = 0; i < beads.size(); ++i) {
             QPDFObjectHandle page = pages[i % 2];
             beads[i].replaceKey("/P", page);
             if (!page.hasKey("/B")) {
                 page.replaceKey("/B", QPDFObjectHandle::newArray());
             }
             page.getKey("/B").appendItem(beads[i]);
         }
         QPDFObjectHandle thread = document.makeIndirectObject(parse("<< /Type /Thread >>"));
         thread.replaceKey("/F", beads.front());
         beads.front().replaceKey("/T", thread);
         document.getRoot().replaceKey("/Threads", QPDFObjectHandle::newArray({thread}));
     },
     [](QPDF& output, auto pages) {
         QPDFObjectHandle first = output.getRoot().getKey("/Threads").getArrayItem(0).getKey("/F");
         std::vector<QPDFObjectHandle> ring = follow(first, "/N", ChainLength / 2);
         ASSERT_EQ(ring.size(), static_cast<size_t>(ChainLength) / 2 + 1) << "the ring closes after page 1's beads";
         EXPECT_TRUE(ring.back().isSameObjectAs(first));
         for (auto& bead : ring) {
             ASSERT_TRUE(bead.getKey("/P").isSameObjectAs(pages[0]));
         }
     }},
};

void PrintTo(const DeepChain& deep, std::ostream* out) {
    *out << deep.name;
}

class DeepNesting : public ::testing::TestWithParam<DeepChain> {};

TEST_P(DeepNesting, RemovingThePageAtTheEndOfTheChainLeavesNothingOfIt) {
    const DeepChain& deep = GetParam();
    ScratchDir dir;
    const fs::path input = dir / "deep.pdf";
    const fs::path output = dir / "out.pdf";
    {
        QPDF document;
        document.emptyPDF();
        addNumberedPages(document, 4);
        deep.build(document, document.getAllPages());
        // In object streams: the library reads them from memory, many times
        // faster than 60,000 objects one by one from the file.
        writeDocument(document, input, [](QPDFWriter& writer) { writer.setObjectStreamMode(qpdf_o_generate); });
    }

    // In a child: a stack overflow ends the child, not the test program.
    const Outcome outcome = runInChild([] {}, [&] { engine::removePages(input.string(), output.string(), 2, 2); });
    ASSERT_FALSE(outcome.threw()) << outcome.exceptionType << ": " << outcome.message;

    QPDF written;
    written.processFile(output.c_str());
    EXPECT_FALSE(written.anyWarnings());
    std::vector<int> shown;
    for (auto& page : written.getAllPages()) {
        shown.push_back(pageNumberOf(page));
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(pageObjectsIn(written), 3) << "page 2 is still reachable from the trailer";
    if (deep.check) {
        deep.check(written, written.getAllPages());
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, DeepNesting, ::testing::ValuesIn(deepChains),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
