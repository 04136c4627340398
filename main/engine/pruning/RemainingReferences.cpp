// Everything else: what still leads to a removed page, wherever it stands.

#include "engine/pruning/Passes.h"
#include "engine/pruning/PruningState.h"

#include <qpdf/QPDF.hh>

namespace engine::pruning {

// Walks everything the writer will write, from the trailer, and cuts what
// still leads to a removed page or to something that went with it; nothing
// inside a frozen object is cut.
void cutRemainingReferences(PruningState& state) {
    struct Pending {
        QPDFObjectHandle object;
        bool frozen;
    };
    const Untouchable& untouchable = state.untouchable;
    ObjectSet visited;
    std::vector<Pending> pending{{state.document.getTrailer(), false}};
    auto follow = [&](QPDFObjectHandle value, bool frozen) {
        if (value.isIndirect()) {
            if (visited.insert(value.getObjGen()).second) {
                pending.push_back({value, frozen});
            }
        } else if (value.isDictionary() || value.isArray()) {
            pending.push_back({value, frozen});
        }
    };
    while (!pending.empty()) {
        auto [object, frozen] = pending.back();
        pending.pop_back();
        const bool page = untouchable.isPage(object);
        if (object.isStream()) {
            object = object.getDict();
        }
        if (object.isDictionary()) {
            for (auto& [key, value] : object.getDictAsMap()) {
                const bool shown = page && Untouchable::shownWith().count(key) != 0;
                const bool valueFrozen = untouchable.frozenAt(value, frozen || shown);
                if (!frozen && !valueFrozen && state.isDead(key, value)) {
                    object.removeKey(key);
                } else {
                    follow(value, valueFrozen);
                }
            }
        } else if (object.isArray()) {
            const int count = object.getArrayNItems();
            for (int i = 0; i < count; ++i) {
                QPDFObjectHandle item = object.getArrayItem(i);
                const bool itemFrozen = untouchable.frozenAt(item, frozen);
                if (!frozen && !itemFrozen && state.isDead("", item)) {
                    object.setArrayItem(i, QPDFObjectHandle::newNull());
                } else {
                    follow(item, itemFrozen);
                }
            }
        }
    }
}

}  // namespace engine::pruning
