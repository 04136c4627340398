// A damaged file can give one object two parts at once: a page that is also a
// widget of another page, a font that is also a structure element. Whatever
// else an object is, the pruning of references to removed pages never takes
// a kept page, the page tree or what a kept page shows (its contents and
// resources) out of the output.

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/RemovePages.h"
#include "engine/tests/support/MalformedPdf.h"
#include "engine/tests/support/PdfTestSupport.h"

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

class KeptPagesSurvive : public ::testing::TestWithParam<MalformedShape> {};

TEST_P(KeptPagesSurvive, RemovingTheLastPageKeepsTheOthersAsTheyWere) {
    ScratchDir dir;
    const fs::path input = dir / "in.pdf";
    const fs::path output = dir / "out.pdf";
    writeMalformedPdf(input, GetParam());
    std::vector<std::string> shownBefore;
    {
        QPDF before;
        before.processFile(input.string().c_str());
        for (auto& page : before.getAllPages()) {
            shownBefore.push_back(whatPageShows(page));
        }
    }
    ASSERT_EQ(shownBefore.size(), 3u);

    engine::removePages(input.string(), output.string(), 3, 3);

    QPDF after;
    after.processFile(output.string().c_str());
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

INSTANTIATE_TEST_SUITE_P(MalformedShapes, KeptPagesSurvive, ::testing::ValuesIn(malformedShapes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace pdftest {
// GoogleTest names a shape by its name rather than by its bytes.
void PrintTo(const MalformedShape& shape, std::ostream* out) {
    *out << shape.name;
}
}  // namespace pdftest
