#include "engine/PageSetRemoval.h"

#include "engine/PageTreeRepair.h"
#include "engine/PdfReferencePruning.h"
#include "engine/SharedResources.h"
#include "engine/SignedDocument.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// The pages of the document, checked against the size of `removed`.
std::vector<QPDFObjectHandle> pagesMatching(QPDF& document, const std::vector<bool>& removed) {
    std::vector<QPDFObjectHandle> pages = document.getAllPages();
    if (removed.size() != pages.size()) {
        throw std::invalid_argument("removePageSet: " + std::to_string(removed.size()) +
                                    " marks for a document of " + std::to_string(pages.size()) + " pages");
    }
    return pages;
}

bool nothingRemoved(const std::vector<bool>& removed) {
    return std::none_of(removed.begin(), removed.end(), [](bool gone) { return gone; });
}

}  // namespace

void removePageSet(QPDF& document, const std::vector<bool>& removed) {
    pagesMatching(document, removed);
    if (nothingRemoved(removed)) {
        return;
    }
    // What QPDF::removePage does before its first removal: push the inherited
    // attributes down to the pages and make the root of the page tree the
    // parent of every page...
    pushInheritedAttributesToPages(document);
    const std::vector<QPDFObjectHandle> pages = document.getAllPages();
    QPDFObjectHandle root = document.getRoot().getKey("/Pages");
    // QPDF::removePage gives up on a page tree whose /Count is wrong, with a
    // bare runtime_error; mend it instead, as a repair of the input.
    QPDFObjectHandle count = root.getKey("/Count");
    if (!count.isInteger() || count.getIntValue() != static_cast<long long>(pages.size())) {
        document.warn(qpdf_e_pages, "page tree root", 0,
                      "/Count is " + count.unparse() + " but the page tree holds " + std::to_string(pages.size()) +
                          " pages; corrected");
    }
    std::vector<QPDFObjectHandle> kept;
    kept.reserve(static_cast<size_t>(std::count(removed.begin(), removed.end(), false)));
    for (size_t index = 0; index < pages.size(); ++index) {
        QPDFObjectHandle page = pages[index];
        page.replaceKey("/Parent", root);
        // A damaged tree may list other pages once the attributes are pushed
        // down than were counted before: any beyond the marks are kept.
        if (index >= removed.size() || !removed[index]) {
            kept.push_back(page);
        }
    }
    // ... and what all its removals together leave: the kept pages as the
    // root's only kids.
    root.replaceKey("/Kids", QPDFObjectHandle::newArray(kept));
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(kept.size())));
    document.updateAllPagesCache();
}

void removePageSetAndReferences(QPDF& document, const std::vector<bool>& removed) {
    pagesMatching(document, removed);
    replaceKeptPagesThatAreNotDictionaries(document, removed);
    const std::vector<QPDFObjectHandle> pagesBefore = document.getAllPages();
    if (nothingRemoved(removed)) {
        if (isDigitallySigned(document)) {
            removeSignaturesOnly(document, pagesBefore);
        }
        return;
    }
    removePageSet(document, removed);
    // A step of its own, before the pruning rather than one of its passes:
    // it is the one change to what kept pages are shown with, found by
    // reading their content, where the passes cut references by the part an
    // object plays and never touch what a kept page is shown with. Made
    // first, it lets the pruning take the kept pages as they will be
    // written: what only removed pages drew is then no longer something a
    // kept page is shown with, and nothing protects it.
    trimResourcesSharedWithRemovedPages(document, pagesBefore, removed);
    pruneReferencesToRemovedPages(document, pagesBefore, removed);
}

std::vector<bool> pageRangeMask(PageIndexRange range, size_t pageCount) {
    std::vector<bool> mask(pageCount, false);
    const size_t end = std::min(static_cast<size_t>(std::max(range.end, 0)), pageCount);
    for (size_t index = static_cast<size_t>(std::max(range.begin, 0)); index < end; ++index) {
        mask[index] = true;
    }
    return mask;
}

}  // namespace engine
