#include "engine/PageTreeRepair.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <string>

namespace engine {

void pushInheritedAttributesToPages(QPDF& document) {
    struct Climbed {
        QPDFObjectHandle page;
        const char* key;
        QPDFObjectHandle value;
    };
    static const char* const inheritable[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};
    std::vector<Climbed> climbed;
    for (QPDFObjectHandle page : document.getAllPages()) {
        if (!page.isDictionary()) {
            continue;
        }
        for (const char* key : inheritable) {
            if (!page.hasKey(key)) {
                QPDFObjectHandle value = QPDFPageObjectHelper(page).getAttribute(key, false);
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
