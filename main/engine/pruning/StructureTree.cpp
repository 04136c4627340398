// The structure tree of a tagged PDF: the elements of removed pages, and
// their entries in the parent tree and the ID tree.

#include "engine/pruning/Passes.h"
#include "engine/pruning/PruningState.h"
#include "engine/pruning/TreeWalkers.h"

#include <unordered_set>
#include <variant>

namespace engine::pruning {

namespace {

// A structure element being pruned: its content items and kids.
struct ElementFrame {
    QPDFObjectHandle element;
    QPDFObjectHandle ownPage;  // its /Pg
    QPDFObjectHandle page;     // the page its content is on: its own or its parent's
    bool onRemovedPage = false;
    bool frozen = false;
    QPDFObjectHandle kids;
    bool kidsFrozen = false;  // then no item leaves
    std::vector<QPDFObjectHandle> items;
    size_t next = 0;
    std::vector<QPDFObjectHandle> kept;
};

class StructureTreePruner {
public:
    explicit StructureTreePruner(PruningState& state) : state(state), untouchable(state.untouchable) {}

    void run() {
        QPDFObjectHandle treeRoot = state.root.getKey("/StructTreeRoot");
        if (!treeRoot.isDictionary()) {
            return;
        }
        const bool treeRootFrozen = untouchable.frozenAt(treeRoot, state.rootFrozen);
        QPDFObjectHandle kids = treeRoot.getKey("/K");
        const std::vector<QPDFObjectHandle> items = itemsOf(kids);
        std::vector<QPDFObjectHandle> kept;
        for (auto& item : items) {
            if (!pruneElement(item, untouchable.frozenAt(kids, treeRootFrozen))) {
                kept.push_back(item);
            }
        }
        if (kept.size() != items.size() && !treeRootFrozen) {
            treeRoot.replaceKey("/K", QPDFObjectHandle::newArray(kept));
        }

        // The parent tree maps the marked content of each page, and each
        // annotation, to its elements: the entries of removed pages and
        // removed annotations go, and so do references to dropped elements.
        std::unordered_set<long long> removedKeys;
        for (size_t i = 0; i < state.pagesBefore.size(); ++i) {
            QPDFObjectHandle key = state.page(i).getKey("/StructParents");
            if (state.removed[i] && key.isInteger()) {
                removedKeys.insert(key.getIntValue());
            }
        }
        for (auto& annotation : state.doomedAnnotations) {
            QPDFObjectHandle key = valueOf(annotation, "/StructParent");
            if (key.isInteger()) {
                removedKeys.insert(key.getIntValue());
            }
        }
        TreeFilter(untouchable, "/Nums", [&](QPDFObjectHandle key, QPDFObjectHandle value, bool frozen) {
            if (key.isInteger() && removedKeys.count(key.getIntValue()) != 0) {
                return false;
            }
            if (value.isArray() && !frozen) {
                bool anyKept = value.getArrayNItems() == 0;
                const int count = value.getArrayNItems();
                for (int i = 0; i < count; ++i) {
                    QPDFObjectHandle element = value.getArrayItem(i);
                    if (contains(droppedElements, element)) {
                        value.setArrayItem(i, QPDFObjectHandle::newNull());
                    } else if (!element.isNull()) {
                        anyKept = true;
                    }
                }
                return anyKept;
            }
            return !contains(droppedElements, value);
        }).filter(treeRoot.getKey("/ParentTree"), treeRootFrozen);
        TreeFilter(untouchable, "/Names", [&](QPDFObjectHandle, QPDFObjectHandle value, bool) {
            return !contains(droppedElements, value);
        }).filter(treeRoot.getKey("/IDTree"), treeRootFrozen);
    }

private:
    std::variant<bool, ElementFrame> openElement(QPDFObjectHandle element, QPDFObjectHandle inheritedPage,
                                                 bool holderFrozen) {
        if (!element.isDictionary() ||
            (element.isIndirect() && !visitedElements.insert(element.getObjGen()).second)) {
            return false;
        }
        ElementFrame frame;
        frame.element = element;
        frame.ownPage = element.getKey("/Pg");
        frame.page = frame.ownPage.isDictionary() ? frame.ownPage : inheritedPage;
        frame.onRemovedPage = contains(state.removedPages, frame.page);
        frame.frozen = untouchable.frozenAt(element, holderFrozen);
        frame.kids = element.getKey("/K");
        frame.kidsFrozen = untouchable.frozenAt(frame.kids, frame.frozen);
        frame.items = itemsOf(frame.kids);
        return frame;
    }

    // Whether a content item of an element leaves it; a kid element is
    // opened to be decided by its own items.
    std::variant<bool, ElementFrame> openStructureItem(QPDFObjectHandle item, const ElementFrame& parent) {
        if (item.isInteger()) {
            return parent.onRemovedPage;  // marked content on the element's page
        }
        if (!item.isDictionary()) {
            return false;
        }
        QPDFObjectHandle type = item.getKey("/Type");
        if (type.isNameAndEquals("/MCR") || type.isNameAndEquals("/OBJR")) {
            QPDFObjectHandle itemPage = item.getKey("/Pg");
            const bool itemOnRemovedPage =
                itemPage.isDictionary() ? contains(state.removedPages, itemPage) : parent.onRemovedPage;
            return itemOnRemovedPage || contains(state.doomed, item.getKey("/Obj"));
        }
        return openElement(item, parent.page, parent.kidsFrozen);
    }

    // An element leaves the tree when all it held was on removed pages, or
    // when it holds nothing and sits on a removed page.
    bool closeElement(ElementFrame& frame) {
        bool dropped = false;
        if (frame.items.empty()) {
            dropped = contains(state.removedPages, frame.ownPage);
        } else if (frame.kidsFrozen) {
            dropped = false;
        } else if (frame.kept.empty()) {
            dropped = true;
        } else if (frame.kept.size() != frame.items.size()) {
            frame.kids.setArrayFromVector(frame.kept);  // several items: an array
        }
        if (dropped && frame.element.isIndirect()) {
            state.doom(frame.element);
            droppedElements.insert(frame.element.getObjGen());
        } else if (contains(state.removedPages, frame.ownPage) && !frame.frozen) {
            frame.element.removeKey("/Pg");  // what it keeps is on kept pages, each with its own /Pg
        }
        return dropped;
    }

    // Prunes a top-level element of the structure tree and all below it;
    // returns whether it leaves the tree.
    bool pruneElement(QPDFObjectHandle element, bool holderFrozen) {
        return leavesTree<ElementFrame>(
            openElement(element, QPDFObjectHandle::newNull(), holderFrozen),
            [&](QPDFObjectHandle item, const ElementFrame& parent) { return openStructureItem(item, parent); },
            [&](ElementFrame& frame) { return closeElement(frame); });
    }

    PruningState& state;
    const Untouchable& untouchable;
    ObjectSet visitedElements;
    ObjectSet droppedElements;
};

}  // namespace

void pruneStructureTree(PruningState& state) {
    StructureTreePruner(state).run();
}

}  // namespace engine::pruning
