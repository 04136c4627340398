/*
 * Works out which objects the pruning must leave in place and which it must not edit, by following
 * references from the page tree and the kept pages. A stack of pending objects drives the walk:
 * pages met on it go through keepPage, which queues just the values they are shown with, while
 * other indirect objects become both frozen and staying.
 */
#include "engine/pruning/Untouchable.h"

namespace engine::pruning {

Untouchable::Untouchable(QPDFObjectHandle pageTree, const std::vector<QPDFObjectHandle>& pagesBefore,
                         const std::vector<bool>& removed)
    : pageTree(pageTree) {
    // Filled before the walk, which needs it to tell pages from other objects.
    for (const auto& page : pagesBefore) {
        allPages.insert(page.getObjGen());
    }
    std::vector<QPDFObjectHandle> pending{pageTree};
    const auto keepPage = [&](QPDFObjectHandle page) {
        if (!staying.insert(page.getObjGen()).second || !page.isDictionary()) {
            return;
        }
        for (const auto& key : shownWith()) {
            pending.push_back(page.getKey(key));
        }
    };
    for (size_t i = 0; i < pagesBefore.size(); ++i) {
        if (!removed[i]) {
            keepPage(pagesBefore[i]);
        }
    }
    while (!pending.empty()) {
        QPDFObjectHandle object = pending.back();
        pending.pop_back();
        if (object.isIndirect()) {
            // Tested before the insert into frozen, so a page stays without being frozen.
            if (allPages.count(object.getObjGen()) != 0) {
                keepPage(object);
                continue;
            }
            // The insert doubles as the visited check: shared objects are expanded once and
            // reference loops end.
            if (!frozen.insert(object.getObjGen()).second) {
                continue;
            }
            staying.insert(object.getObjGen());
        }
        if (object.isStream()) {
            object = object.getDict();
        }
        if (object.isDictionary()) {
            for (auto& [key, value] : object.getDictAsMap()) {
                pending.push_back(value);
            }
        } else if (object.isArray()) {
            for (auto& item : object.getArrayAsVector()) {
                pending.push_back(item);
            }
        }
    }
}

const std::unordered_set<std::string>& Untouchable::shownWith() {
    static const std::unordered_set<std::string> keys{"/Contents", "/Resources", "/MediaBox", "/CropBox",
                                                      "/BleedBox", "/TrimBox",   "/ArtBox",   "/Rotate",
                                                      "/UserUnit", "/Group"};
    return keys;
}

}  // namespace engine::pruning
