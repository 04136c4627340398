#pragma once

#include "engine/pruning/ObjectSet.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <string>
#include <unordered_set>
#include <vector>

namespace engine::pruning {

// What the pruning leaves as it is, whatever else refers to it: the kept
// pages, the page tree, and everything a kept page is shown with.
//
// The pruning decides what to cut by the part an object plays: an annotation
// of a removed page, a link or a go-to action that leads to one, a field left
// without widgets, a structure element or a bead of a removed page. A damaged
// file can give one object several parts (a page that is also a widget of a
// removed page, a font that is also a structure element of one), and the part
// that keeps it must win: a kept page must not leave the page tree, nor lose
// what it shows, because something else it also is would go.
//
// Two degrees:
// - staying: never cut from where it stands. The kept pages, the page tree,
//   everything the kept pages are shown with, and any page that is reached
//   from that (it stays, with what it is shown with, though out of the page
//   tree if it was removed);
// - frozen: not edited either. The page tree and what the kept pages are
//   shown with. A kept page itself is not frozen: its links, its annotations
//   and its place in the structure tree are pruned as on any page.
// An indirect object is staying or frozen by what it is, a direct one by
// where it stands: inside a frozen object, or under a key a page is shown
// with.
//
// What a kept page is shown with is taken as the removal leaves it: the one
// change made to it, the trimming of resources shared with removed pages
// (SharedResources.h), comes before the pruning and only drops names the
// page does not draw, so what it dropped is no longer frozen, and what the
// page draws is frozen as before.
class Untouchable {
public:
    Untouchable(QPDFObjectHandle pageTree, const std::vector<QPDFObjectHandle>& pagesBefore,
                const std::vector<bool>& removed);

    // The keys of a page that hold what it is shown with.
    static const std::unordered_set<std::string>& shownWith();

    bool isPage(QPDFObjectHandle object) const { return contains(allPages, object); }

    bool mustStay(QPDFObjectHandle object) const {
        return contains(staying, object) || object.isSameObjectAs(pageTree);
    }

    // Whether `value` is frozen, where `holderFrozen` tells whether what
    // holds it is (or, for a page, whether the key it stands under is one
    // the page is shown with).
    bool frozenAt(QPDFObjectHandle value, bool holderFrozen) const {
        if (value.isIndirect()) {
            return frozen.count(value.getObjGen()) != 0;
        }
        return holderFrozen || value.isSameObjectAs(pageTree);
    }

private:
    QPDFObjectHandle pageTree;
    ObjectSet allPages;
    ObjectSet staying;
    ObjectSet frozen;
};

}  // namespace engine::pruning
