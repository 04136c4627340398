#include "engine/PageTreeRepair.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

// What a reader finds for `key` up the /Parent chain of `page` (a page without
// the key itself), as QPDFPageObjectHelper::getAttribute climbs it: the first
// node above that has it; nothing once the chain ends or comes back to a node
// it passed. Pages share their ancestors, so the answer for each indirect
// node passed is kept in `known` and ends the climb of the pages after it: a
// node's answer is its own chain's, which is the rest of any chain through
// it. A chain through a direct node (which has no object number to tell it
// by) is not kept.
QPDFObjectHandle inheritedValue(QPDFObjectHandle page, const char* key, std::map<QPDFObjGen, QPDFObjectHandle>& known) {
    // Most pages: a parent whose answer is known already.
    if (const QPDFObjectHandle parent = page.getKey("/Parent"); parent.isIndirect()) {
        if (const auto answer = known.find(parent.getObjGen()); answer != known.end()) {
            return answer->second;
        }
    }
    QPDFObjectHandle node = page;
    QPDFObjectHandle result = QPDFObjectHandle::newNull();  // not a handle to nothing
    std::set<QPDFObjGen> seen;
    std::vector<QPDFObjGen> passed;
    bool keep = page.isIndirect();
    while (result.isNull() && node.hasKey("/Parent")) {
        seen.insert(node.getObjGen());
        node = node.getKey("/Parent");
        if (seen.count(node.getObjGen()) != 0) {
            break;
        }
        if (!node.isIndirect()) {
            keep = false;
        } else if (const auto answer = known.find(node.getObjGen()); answer != known.end()) {
            result = answer->second;
            break;
        } else {
            passed.push_back(node.getObjGen());
        }
        result = node.getKey(key);
    }
    if (keep) {
        for (const QPDFObjGen& ancestor : passed) {
            known.emplace(ancestor, result);
        }
    }
    return result;
}

}  // namespace

void pushInheritedAttributesToPages(QPDF& document) {
    struct Climbed {
        QPDFObjectHandle page;
        const char* key;
        QPDFObjectHandle value;
    };
    static const char* const inheritable[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};
    std::map<QPDFObjGen, QPDFObjectHandle> known[std::size(inheritable)];
    std::vector<Climbed> climbed;
    for (QPDFObjectHandle page : document.getAllPages()) {
        if (!page.isDictionary()) {
            continue;
        }
        for (std::size_t index = 0; index < std::size(inheritable); ++index) {
            const char* key = inheritable[index];
            if (!page.hasKey(key)) {
                QPDFObjectHandle value = inheritedValue(page, key, known[index]);
                if (!value.isNull()) {
                    climbed.push_back({page, key, value});
                }
            }
        }
    }
    document.pushInheritedAttributesToPage();
    for (Climbed& found : climbed) {
        if (!found.page.hasKey(found.key)) {
            found.page.replaceKey(found.key, found.value);
        }
    }
}

void replaceKeptPagesThatAreNotDictionaries(QPDF& document, const std::vector<bool>& removed) {
    const auto isKept = [&](size_t index) { return index >= removed.size() || !removed[index]; };
    std::vector<QPDFObjectHandle> pages = document.getAllPages();
    bool any = false;
    for (size_t index = 0; index < pages.size() && !any; ++index) {
        any = isKept(index) && !pages[index].isDictionary();
    }
    if (!any) {
        return;
    }
    pushInheritedAttributesToPages(document);
    pages = document.getAllPages();
    QPDFObjectHandle root = document.getRoot().getKey("/Pages");
    QPDFObjectHandle mediaBox = QPDFObjectHandle::parse("[0 0 612 792]");  // US Letter, before any page's size
    for (size_t index = 0; index < pages.size(); ++index) {
        QPDFObjectHandle page = pages[index];
        if (page.isDictionary()) {
            page.replaceKey("/Parent", root);
            if (page.getKey("/MediaBox").isArray()) {
                mediaBox = page.getKey("/MediaBox");
            }
            continue;
        }
        if (!isKept(index)) {
            continue;
        }
        document.warn(qpdf_e_pages, "page tree", 0,
                      "page " + std::to_string(index + 1) + " is " + page.getTypeName() +
                          ", not a page dictionary; replaced by a blank page");
        QPDFObjectHandle blank = document.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
        blank.replaceKey("/MediaBox", mediaBox.isIndirect() ? mediaBox : mediaBox.shallowCopy());
        blank.replaceKey("/Parent", root);
        pages[index] = blank;
    }
    root.replaceKey("/Kids", QPDFObjectHandle::newArray(pages));
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(pages.size())));
    document.updateAllPagesCache();
}

}  // namespace engine
