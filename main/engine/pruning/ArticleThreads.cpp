// Article threads: the beads of removed pages.

#include "engine/pruning/Passes.h"
#include "engine/pruning/PruningState.h"

namespace engine::pruning {

// A thread is a ring of beads, each on a page: the beads of removed pages
// leave the ring, and a thread left without beads leaves the document.
void pruneArticleThreads(PruningState& state) {
    QPDFObjectHandle threads = state.root.getKey("/Threads");
    if (!threads.isArray()) {
        return;
    }
    const Untouchable& untouchable = state.untouchable;
    const bool threadsFrozen = untouchable.frozenAt(threads, state.rootFrozen);
    for (auto& thread : threads.getArrayAsVector()) {
        if (!thread.isDictionary()) {
            continue;
        }
        std::vector<QPDFObjectHandle> ring;
        bool frozen = untouchable.frozenAt(thread, threadsFrozen);
        ObjectSet seen;
        for (QPDFObjectHandle bead = thread.getKey("/F");
             bead.isDictionary() && bead.isIndirect() && seen.insert(bead.getObjGen()).second;
             bead = bead.getKey("/N")) {
            ring.push_back(bead);
            frozen = frozen || untouchable.frozenAt(bead, false);
        }
        if (frozen) {
            continue;  // the ring cannot be mended
        }
        std::vector<QPDFObjectHandle> beads;
        bool anyRemoved = false;
        for (auto& bead : ring) {
            if (contains(state.removedPages, bead.getKey("/P"))) {
                anyRemoved = true;
                state.doom(bead);
            } else {
                beads.push_back(bead);
            }
        }
        if (!anyRemoved) {
            continue;
        }
        if (beads.empty()) {
            state.doom(thread);  // and so it leaves /Threads
            continue;
        }
        thread.replaceKey("/F", beads.front());
        beads.front().replaceKey("/T", thread);
        for (size_t i = 0; i < beads.size(); ++i) {
            beads[i].replaceKey("/N", beads[(i + 1) % beads.size()]);
            beads[(i + 1) % beads.size()].replaceKey("/V", beads[i]);
        }
    }
    state.removeDoomedItems(threads, state.rootFrozen);
}

}  // namespace engine::pruning
