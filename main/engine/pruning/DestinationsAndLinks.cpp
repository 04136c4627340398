// Annotations of removed pages, links that lead to removed pages, and named
// destinations.

#include "engine/pruning/Passes.h"
#include "engine/pruning/PruningState.h"
#include "engine/pruning/TreeWalkers.h"

namespace engine::pruning {

namespace {

// Either route is enough: the link's own /Dest or a /GoTo action in /A. Other annotation types and
// other actions are left alone.
bool isDeadLink(PruningState& state, QPDFObjectHandle annotation) {
    if (!annotation.isDictionary() || !annotation.getKey("/Subtype").isNameAndEquals("/Link")) {
        return false;
    }
    QPDFObjectHandle dest = annotation.getKey("/Dest");
    return (!dest.isNull() && state.leadsToRemovedPage(dest)) || state.isGoToRemovedPage(annotation.getKey("/A"));
}

}  // namespace

// Kept pages are gathered first because several pages can list one annotation: one shared by
// removed page 0 and kept page 3 must be known as kept before page 0 is handled.
void doomAnnotationsOfRemovedPages(PruningState& state) {
    ObjectSet onKeptPages;
    for (size_t i = 0; i < state.pagesBefore.size(); ++i) {
        if (!state.removed[i]) {
            for (auto& annotation : itemsOf(state.page(i).getKey("/Annots"))) {
                if (annotation.isIndirect()) {
                    onKeptPages.insert(annotation.getObjGen());
                }
            }
        }
    }
    for (size_t i = 0; i < state.pagesBefore.size(); ++i) {
        if (state.removed[i]) {
            for (auto& annotation : itemsOf(state.page(i).getKey("/Annots"))) {
                if (!contains(onKeptPages, annotation) && state.doom(annotation)) {
                    // pruneStructureTree reads /StructParent from this list, so it has to run
                    // after the passes that fill it.
                    state.doomedAnnotations.push_back(annotation);
                }
            }
        }
    }
}

void removeDeadLinks(PruningState& state) {
    for (size_t i = 0; i < state.pagesBefore.size(); ++i) {
        QPDFObjectHandle annots = state.page(i).getKey("/Annots");
        if (state.removed[i] || !annots.isArray() || state.untouchable.frozenAt(annots, false)) {
            continue;
        }
        keepItems(annots, [&](QPDFObjectHandle annotation) {
            if (!isDeadLink(state, annotation)) {
                return true;
            }
            // A direct annotation cannot be doomed, but it leaves the array all the same.
            if (state.doom(annotation)) {
                state.doomedAnnotations.push_back(annotation);
            }
            return false;
        });
    }
}

void pruneNamedDestinations(PruningState& state) {
    const Untouchable& untouchable = state.untouchable;
    QPDFObjectHandle dests = state.root.getKey("/Dests");
    if (dests.isDictionary() && !untouchable.frozenAt(dests, state.rootFrozen)) {
        // getDictAsMap returns a copy, so keys can be removed while looping. Names resolve through
        // the tables filled when the state was built: if /B leads to /A, /B is still recognised
        // after /A has gone.
        for (auto& [name, value] : dests.getDictAsMap()) {
            if (state.leadsToRemovedPage(value)) {
                dests.removeKey(name);
            }
        }
    }
    QPDFObjectHandle names = state.root.getKey("/Names");
    TreeFilter(untouchable, "/Names", [&](QPDFObjectHandle, QPDFObjectHandle value, bool) {
        return !state.leadsToRemovedPage(value);
    }).filter(valueOf(names, "/Dests"), untouchable.frozenAt(names, state.rootFrozen));
}

}  // namespace engine::pruning
