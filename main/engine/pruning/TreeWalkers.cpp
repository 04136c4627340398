/*
 * Walks name and number trees, editing them in place. Each node offers its key and value pairs to
 * the predicate, rewrites its item array, descends into /Kids, then rebuilds /Limits from what
 * remained; the flag it returns tells the parent whether entries are left. Listing a tree's
 * entries is the same walk with a predicate that accepts every pair.
 */
#include "engine/pruning/TreeWalkers.h"

namespace engine::pruning {

std::vector<QPDFObjectHandle> itemsOf(QPDFObjectHandle value) {
    if (value.isArray()) {
        return value.getArrayAsVector();
    }
    // An absent key reads as null in qpdf, so it gives no items instead of one null item.
    if (value.isNull()) {
        return {};
    }
    return {value};
}

QPDFObjectHandle valueOf(QPDFObjectHandle object, const std::string& key) {
    return object.isDictionary() ? object.getKey(key) : QPDFObjectHandle::newNull();
}

bool TreeFilter::filterNode(QPDFObjectHandle node, bool isRoot, int depth, bool holderFrozen) {
    if ((node.isIndirect() && !visited.insert(node.getObjGen()).second) || depth > 64) {
        return true;  // a loop or an absurd depth: leave it as it is
    }
    const bool nodeFrozen = untouchable.frozenAt(node, holderFrozen);
    QPDFObjectHandle first;
    QPDFObjectHandle last;
    bool any = false;
    QPDFObjectHandle items = node.getKey(itemsKey);
    if (items.isArray()) {
        const bool itemsFrozen = untouchable.frozenAt(items, nodeFrozen);
        std::vector<QPDFObjectHandle> kept;
        const int count = items.getArrayNItems();
        // A last key without a value is not offered: of [0 x 1] only the first pair is seen, and
        // if it is kept, 2 differs from 3 and the array is rewritten without the 1, unless frozen.
        for (int i = 0; i + 1 < count; i += 2) {
            QPDFObjectHandle key = items.getArrayItem(i);
            QPDFObjectHandle value = items.getArrayItem(i + 1);
            // The predicate runs first, so it sees the pairs of frozen arrays too; treeEntries
            // collects through that call.
            if (keep(key, value, untouchable.frozenAt(value, itemsFrozen)) || itemsFrozen) {
                kept.push_back(key);
                kept.push_back(value);
            }
        }
        if (static_cast<int>(kept.size()) != count && !itemsFrozen) {
            items.setArrayFromVector(kept);
        }
        if (!kept.empty()) {
            any = true;
            first = kept.front();
            last = kept[kept.size() - 2];
        }
    }
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (kids.isArray()) {
        const bool kidsFrozen = untouchable.frozenAt(kids, nodeFrozen);
        std::vector<QPDFObjectHandle> kept;
        const int count = kids.getArrayNItems();
        for (int i = 0; i < count; ++i) {
            QPDFObjectHandle kid = kids.getArrayItem(i);
            // The descent runs even under a frozen array, so the predicate still sees the entries
            // below.
            const bool keepsEntries = kid.isDictionary() && filterNode(kid, false, depth + 1, kidsFrozen);
            if (keepsEntries || kidsFrozen) {
                kept.push_back(kid);
                // Read after the descent, which may have mended them: kids with limits [a c] and
                // [f k] give first a and last k.
                QPDFObjectHandle limits = valueOf(kid, "/Limits");
                if (limits.isArray() && limits.getArrayNItems() == 2) {
                    if (!any) {
                        first = limits.getArrayItem(0);
                    }
                    last = limits.getArrayItem(1);
                    any = true;
                }
            }
        }
        if (static_cast<int>(kept.size()) != count && !kidsFrozen) {
            kids.setArrayFromVector(kept);
        }
    }
    // Both ends are set whenever any is true. A node without /Limits gains none.
    if (!isRoot && any && !nodeFrozen && node.hasKey("/Limits")) {
        node.replaceKey("/Limits", QPDFObjectHandle::newArray({first, last}));
    }
    return any;
}

std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>> treeEntries(const Untouchable& untouchable,
                                                                       QPDFObjectHandle root,
                                                                       const std::string& itemsKey,
                                                                       bool holderFrozen) {
    std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>> entries;
    TreeFilter(untouchable, itemsKey, [&](QPDFObjectHandle key, QPDFObjectHandle value, bool) {
        entries.emplace_back(key, value);
        return true;
    }).filter(root, holderFrozen);
    return entries;
}

}  // namespace engine::pruning
