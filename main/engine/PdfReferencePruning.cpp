#include "engine/PdfReferencePruning.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

namespace engine {

namespace {

struct ObjGenHash {
    size_t operator()(const QPDFObjGen& og) const noexcept {
        // Unsigned: a damaged file can refer to a negative object number, and
        // shifting one left is undefined before C++20 (the fuzz target is C++17).
        const auto obj = static_cast<unsigned long long>(static_cast<unsigned>(og.getObj()));
        return std::hash<unsigned long long>()((obj << 32) | static_cast<unsigned>(og.getGen()));
    }
};
using ObjectSet = std::unordered_set<QPDFObjGen, ObjGenHash>;

bool contains(const ObjectSet& set, QPDFObjectHandle object) {
    return object.isIndirect() && set.count(object.getObjGen()) != 0;
}

// The items of a value that holds one item or an array of them (/K, /Annots).
std::vector<QPDFObjectHandle> itemsOf(QPDFObjectHandle value) {
    if (value.isArray()) {
        return value.getArrayAsVector();
    }
    if (value.isNull()) {
        return {};
    }
    return {value};
}

// The value of `key` in `object`, or null when it is not a dictionary (asking
// a non-dictionary for a key makes the library warn about a damaged file).
QPDFObjectHandle valueOf(QPDFObjectHandle object, const std::string& key) {
    return object.isDictionary() ? object.getKey(key) : QPDFObjectHandle::newNull();
}

// Keeps the items of an array for which keep(item) holds. Returns how many
// remain.
template <typename Keep>
size_t keepItems(QPDFObjectHandle array, Keep keep) {
    std::vector<QPDFObjectHandle> kept;
    const std::vector<QPDFObjectHandle> items = array.getArrayAsVector();
    for (auto& item : items) {
        if (keep(item)) {
            kept.push_back(item);
        }
    }
    if (kept.size() != items.size()) {
        array.setArrayFromVector(kept);
    }
    return kept.size();
}

// Decides bottom up which items of a tree leave it, keeping the path from the
// top on the heap instead of the call stack: a file can nest fields or
// structure elements as deep as it likes (a chain of 60,000 kids is a few
// megabytes), and a recursion that deep overflows the stack.
//
// A Frame is a node being looked at: `items` (its kids), `next` (the first
// not yet decided) and `kept` (those that stay, in order). `open(item,
// parent)` either decides an item at once (true: it leaves) or returns the
// frame of a node to descend into; `close(frame)` decides a node once all its
// items are decided, and applies what was decided. `first` is the top item,
// opened without a parent.
template <typename Frame, typename Open, typename Close>
bool leavesTree(std::variant<bool, Frame> first, Open open, Close close) {
    if (auto* decided = std::get_if<bool>(&first)) {
        return *decided;
    }
    std::vector<Frame> path;
    path.push_back(std::move(std::get<Frame>(first)));
    bool leaves = false;
    bool returning = false;  // a kid of path.back() was just decided: `leaves`
    while (!path.empty()) {
        Frame& frame = path.back();
        if (returning) {
            if (!leaves) {
                frame.kept.push_back(frame.items[frame.next]);
            }
            ++frame.next;
            returning = false;
        }
        std::variant<bool, Frame> step = false;
        for (; frame.next < frame.items.size(); ++frame.next) {
            step = open(frame.items[frame.next], frame);
            if (std::holds_alternative<Frame>(step)) {
                break;
            }
            if (!std::get<bool>(step)) {
                frame.kept.push_back(frame.items[frame.next]);
            }
        }
        if (auto* kid = std::get_if<Frame>(&step)) {
            path.push_back(std::move(*kid));  // `frame` is not used after this
            continue;
        }
        leaves = close(frame);
        path.pop_back();
        returning = true;
    }
    return leaves;
}

bool isDestinationFit(QPDFObjectHandle name) {
    static const std::unordered_set<std::string> fits{"/XYZ", "/Fit", "/FitH", "/FitV", "/FitR", "/FitB", "/FitBH",
                                                      "/FitBV"};
    return name.isName() && fits.count(name.getName()) != 0;
}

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
class Untouchable {
public:
    Untouchable(QPDFObjectHandle pageTree, const std::vector<QPDFObjectHandle>& pagesBefore,
                const std::vector<bool>& removed)
        : pageTree(pageTree) {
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
                if (allPages.count(object.getObjGen()) != 0) {
                    keepPage(object);
                    continue;
                }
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

    // The keys of a page that hold what it is shown with.
    static const std::unordered_set<std::string>& shownWith() {
        static const std::unordered_set<std::string> keys{"/Contents", "/Resources", "/MediaBox", "/CropBox",
                                                          "/BleedBox", "/TrimBox",   "/ArtBox",   "/Rotate",
                                                          "/UserUnit", "/Group"};
        return keys;
    }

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

// Keeps the entries of a name tree ("/Names") or number tree ("/Nums") for
// which `keep(key, value, frozen)` holds, and mends the /Limits of the nodes;
// a node left empty leaves its parent. `frozen` tells whether the value is
// frozen; frozen nodes and arrays keep all they hold.
class TreeFilter {
public:
    using Predicate = std::function<bool(QPDFObjectHandle key, QPDFObjectHandle value, bool frozen)>;

    TreeFilter(const Untouchable& untouchable, std::string itemsKey, Predicate keep)
        : untouchable(untouchable), itemsKey(std::move(itemsKey)), keep(std::move(keep)) {}

    // `holderFrozen`: whether what holds the root is frozen.
    void filter(QPDFObjectHandle root, bool holderFrozen) {
        if (root.isDictionary()) {
            filterNode(root, true, 0, holderFrozen);
        }
    }

private:
    // Returns false when the node is left without entries.
    bool filterNode(QPDFObjectHandle node, bool isRoot, int depth, bool holderFrozen) {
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
            for (int i = 0; i + 1 < count; i += 2) {
                QPDFObjectHandle key = items.getArrayItem(i);
                QPDFObjectHandle value = items.getArrayItem(i + 1);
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
                const bool keepsEntries = kid.isDictionary() && filterNode(kid, false, depth + 1, kidsFrozen);
                if (keepsEntries || kidsFrozen) {
                    kept.push_back(kid);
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
        if (!isRoot && any && !nodeFrozen && node.hasKey("/Limits")) {
            node.replaceKey("/Limits", QPDFObjectHandle::newArray({first, last}));
        }
        return any;
    }

    const Untouchable& untouchable;
    std::string itemsKey;
    Predicate keep;
    ObjectSet visited;
};

// The entries of a name or number tree, in order.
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

class ReferencePruner {
public:
    ReferencePruner(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore,
                    const std::vector<bool>& removed)
        : document(document),
          pagesBefore(pagesBefore),
          removed(removed),
          root(document.getRoot()),
          untouchable(root.getKey("/Pages"), pagesBefore, removed),
          rootFrozen(untouchable.frozenAt(root, false)) {
        for (size_t i = 0; i < pagesBefore.size(); ++i) {
            if (removed[i]) {
                removedPages.insert(pagesBefore[i].getObjGen());
                doom(pagesBefore[i]);
            }
        }
        collectNamedDestinations();
    }

    void run() {
        doomAnnotationsOfRemovedPages();
        removeDeadLinks();
        pruneForm();
        pruneStructureTree();
        pruneNamedDestinations();
        pruneArticleThreads();
        rewritePageLabels();
        cutRemainingReferences();
    }

private:
    // Destinations --------------------------------------------------------

    void collectNamedDestinations() {
        QPDFObjectHandle dests = root.getKey("/Dests");
        if (dests.isDictionary()) {
            for (auto& [name, value] : dests.getDictAsMap()) {
                destinationsByName.emplace(name.substr(1), value);
            }
        }
        QPDFObjectHandle names = root.getKey("/Names");
        QPDFObjectHandle tree = valueOf(names, "/Dests");
        for (auto& [key, value] : treeEntries(untouchable, tree, "/Names", untouchable.frozenAt(names, rootFrozen))) {
            if (key.isString()) {
                destinationsByString.emplace(key.getStringValue(), value);
            }
        }
    }

    // A destination: an array whose first item is the page, a name (looked up
    // in /Dests) or a string (looked up in the names tree), or a dictionary
    // holding one in /D.
    bool leadsToRemovedPage(QPDFObjectHandle destination, int depth = 0) {
        if (depth > 4) {
            return false;
        }
        if (destination.isArray()) {
            return destination.getArrayNItems() > 0 && contains(removedPages, destination.getArrayItem(0));
        }
        if (destination.isDictionary()) {
            return leadsToRemovedPage(destination.getKey("/D"), depth + 1);
        }
        if (destination.isName() || destination.isString()) {
            const std::string name =
                destination.isName() ? destination.getName().substr(1) : destination.getStringValue();
            // Producers mix the two kinds, and so do viewers when they look up.
            auto& primary = destination.isName() ? destinationsByName : destinationsByString;
            auto& secondary = destination.isName() ? destinationsByString : destinationsByName;
            auto found = primary.find(name);
            if (found == primary.end()) {
                found = secondary.find(name);
                if (found == secondary.end()) {
                    return false;
                }
            }
            return leadsToRemovedPage(found->second, depth + 1);
        }
        return false;
    }

    bool isGoToRemovedPage(QPDFObjectHandle action) {
        return action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo") &&
               leadsToRemovedPage(action.getKey("/D"));
    }

    // An explicit destination array that shows a removed page.
    bool isDeadDestinationArray(QPDFObjectHandle value) {
        return value.isArray() && value.getArrayNItems() >= 2 && contains(removedPages, value.getArrayItem(0)) &&
               isDestinationFit(value.getArrayItem(1));
    }

    // A value that would keep a removed page, or something that goes with it,
    // in the document, and that nothing keeps there.
    bool isDead(const std::string& key, QPDFObjectHandle value) {
        if (untouchable.mustStay(value)) {
            return false;
        }
        if (contains(doomed, value)) {
            return true;
        }
        if (isDeadDestinationArray(value) || isGoToRemovedPage(value)) {
            return true;
        }
        return key == "/Dest" && (value.isName() || value.isString()) && leadsToRemovedPage(value);
    }

    // Marks an object to be cut wherever it stands, unless it must stay;
    // returns whether it was marked.
    bool doom(QPDFObjectHandle object) {
        if (!object.isIndirect() || untouchable.mustStay(object)) {
            return false;
        }
        doomed.insert(object.getObjGen());
        return true;
    }

    // Annotations -------------------------------------------------------------

    // Annotations of removed pages go with them, unless a kept page shows
    // them too.
    void doomAnnotationsOfRemovedPages() {
        ObjectSet onKeptPages;
        for (size_t i = 0; i < pagesBefore.size(); ++i) {
            if (!removed[i]) {
                for (auto& annotation : itemsOf(page(i).getKey("/Annots"))) {
                    if (annotation.isIndirect()) {
                        onKeptPages.insert(annotation.getObjGen());
                    }
                }
            }
        }
        for (size_t i = 0; i < pagesBefore.size(); ++i) {
            if (removed[i]) {
                for (auto& annotation : itemsOf(page(i).getKey("/Annots"))) {
                    if (!contains(onKeptPages, annotation) && doom(annotation)) {
                        doomedAnnotations.push_back(annotation);
                    }
                }
            }
        }
    }

    bool isDeadLink(QPDFObjectHandle annotation) {
        if (!annotation.isDictionary() || !annotation.getKey("/Subtype").isNameAndEquals("/Link")) {
            return false;
        }
        QPDFObjectHandle dest = annotation.getKey("/Dest");
        return (!dest.isNull() && leadsToRemovedPage(dest)) || isGoToRemovedPage(annotation.getKey("/A"));
    }

    void removeDeadLinks() {
        for (size_t i = 0; i < pagesBefore.size(); ++i) {
            QPDFObjectHandle annots = page(i).getKey("/Annots");
            if (removed[i] || !annots.isArray() || untouchable.frozenAt(annots, false)) {
                continue;
            }
            keepItems(annots, [&](QPDFObjectHandle annotation) {
                if (!isDeadLink(annotation)) {
                    return true;
                }
                if (doom(annotation)) {
                    doomedAnnotations.push_back(annotation);
                }
                return false;
            });
        }
    }

    // Interactive form ----------------------------------------------------------

    // A field with kids, being pruned; the form's /Fields is one too, with
    // no field.
    struct FieldFrame {
        FieldFrame(QPDFObjectHandle field, QPDFObjectHandle kids, bool kidsFrozen)
            : field(field), kids(kids), kidsFrozen(kidsFrozen), items(kids.getArrayAsVector()) {}

        QPDFObjectHandle field;
        QPDFObjectHandle kids;
        bool kidsFrozen;  // then no kid leaves
        std::vector<QPDFObjectHandle> items;
        size_t next = 0;
        std::vector<QPDFObjectHandle> kept;
    };

    // A field leaves the form when it is a widget of a removed page, or when
    // all its kids left.
    std::variant<bool, FieldFrame> openField(QPDFObjectHandle field, const FieldFrame& parent, ObjectSet& visited) {
        if (contains(doomed, field)) {
            return true;
        }
        if (!field.isDictionary() || (field.isIndirect() && !visited.insert(field.getObjGen()).second)) {
            return false;
        }
        QPDFObjectHandle kids = field.getKey("/Kids");
        if (!kids.isArray() || kids.getArrayNItems() == 0) {
            return false;
        }
        const bool fieldFrozen = untouchable.frozenAt(field, parent.kidsFrozen);
        return FieldFrame(field, kids, untouchable.frozenAt(kids, fieldFrozen));
    }

    bool closeField(FieldFrame& frame) {
        if (frame.kidsFrozen) {
            return false;
        }
        if (frame.kept.size() != frame.items.size()) {
            frame.kids.setArrayFromVector(frame.kept);
        }
        if (frame.kept.empty()) {
            doom(frame.field);
            return true;
        }
        return false;
    }

    void pruneForm() {
        QPDFObjectHandle form = root.getKey("/AcroForm");
        const bool formFrozen = untouchable.frozenAt(form, rootFrozen);
        QPDFObjectHandle fields = valueOf(form, "/Fields");
        if (!fields.isArray()) {
            return;
        }
        ObjectSet visited;
        leavesTree<FieldFrame>(
            FieldFrame(QPDFObjectHandle::newNull(), fields, untouchable.frozenAt(fields, formFrozen)),
            [&](QPDFObjectHandle field, const FieldFrame& parent) { return openField(field, parent, visited); },
            [&](FieldFrame& frame) { return closeField(frame); });
        removeDoomedItems(valueOf(form, "/CO"), formFrozen);
    }

    // `holderFrozen`: whether what holds the array is frozen.
    void removeDoomedItems(QPDFObjectHandle array, bool holderFrozen) {
        if (array.isArray() && !untouchable.frozenAt(array, holderFrozen)) {
            keepItems(array, [&](QPDFObjectHandle item) { return !contains(doomed, item); });
        }
    }

    // Structure tree ------------------------------------------------------------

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
        frame.onRemovedPage = contains(removedPages, frame.page);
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
                itemPage.isDictionary() ? contains(removedPages, itemPage) : parent.onRemovedPage;
            return itemOnRemovedPage || contains(doomed, item.getKey("/Obj"));
        }
        return openElement(item, parent.page, parent.kidsFrozen);
    }

    // An element leaves the tree when all it held was on removed pages, or
    // when it holds nothing and sits on a removed page.
    bool closeElement(ElementFrame& frame) {
        bool dropped = false;
        if (frame.items.empty()) {
            dropped = contains(removedPages, frame.ownPage);
        } else if (frame.kidsFrozen) {
            dropped = false;
        } else if (frame.kept.empty()) {
            dropped = true;
        } else if (frame.kept.size() != frame.items.size()) {
            frame.kids.setArrayFromVector(frame.kept);  // several items: an array
        }
        if (dropped && frame.element.isIndirect()) {
            doom(frame.element);
            droppedElements.insert(frame.element.getObjGen());
        } else if (contains(removedPages, frame.ownPage) && !frame.frozen) {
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

    void pruneStructureTree() {
        QPDFObjectHandle treeRoot = root.getKey("/StructTreeRoot");
        if (!treeRoot.isDictionary()) {
            return;
        }
        const bool treeRootFrozen = untouchable.frozenAt(treeRoot, rootFrozen);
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
        for (size_t i = 0; i < pagesBefore.size(); ++i) {
            QPDFObjectHandle key = page(i).getKey("/StructParents");
            if (removed[i] && key.isInteger()) {
                removedKeys.insert(key.getIntValue());
            }
        }
        for (auto& annotation : doomedAnnotations) {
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

    // Named destinations ----------------------------------------------------------

    void pruneNamedDestinations() {
        QPDFObjectHandle dests = root.getKey("/Dests");
        if (dests.isDictionary() && !untouchable.frozenAt(dests, rootFrozen)) {
            for (auto& [name, value] : dests.getDictAsMap()) {
                if (leadsToRemovedPage(value)) {
                    dests.removeKey(name);
                }
            }
        }
        QPDFObjectHandle names = root.getKey("/Names");
        TreeFilter(untouchable, "/Names", [&](QPDFObjectHandle, QPDFObjectHandle value, bool) {
            return !leadsToRemovedPage(value);
        }).filter(valueOf(names, "/Dests"), untouchable.frozenAt(names, rootFrozen));
    }

    // Article threads -------------------------------------------------------------

    // A thread is a ring of beads, each on a page: the beads of removed pages
    // leave the ring, and a thread left without beads leaves the document.
    void pruneArticleThreads() {
        QPDFObjectHandle threads = root.getKey("/Threads");
        if (!threads.isArray()) {
            return;
        }
        const bool threadsFrozen = untouchable.frozenAt(threads, rootFrozen);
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
                if (contains(removedPages, bead.getKey("/P"))) {
                    anyRemoved = true;
                    doom(bead);
                } else {
                    beads.push_back(bead);
                }
            }
            if (!anyRemoved) {
                continue;
            }
            if (beads.empty()) {
                doom(thread);  // and so it leaves /Threads
                continue;
            }
            thread.replaceKey("/F", beads.front());
            beads.front().replaceKey("/T", thread);
            for (size_t i = 0; i < beads.size(); ++i) {
                beads[i].replaceKey("/N", beads[(i + 1) % beads.size()]);
                beads[(i + 1) % beads.size()].replaceKey("/V", beads[i]);
            }
        }
        removeDoomedItems(threads, rootFrozen);
    }

    // Page labels ---------------------------------------------------------------

    // Every kept page keeps the label it had: a new range starts wherever the
    // kept pages stop following each other within one old range.
    void rewritePageLabels() {
        QPDFObjectHandle labels = root.getKey("/PageLabels");
        if (!labels.isDictionary() || rootFrozen) {
            return;
        }
        std::vector<std::pair<long long, QPDFObjectHandle>> ranges;
        for (auto& [key, value] : treeEntries(untouchable, labels, "/Nums", rootFrozen)) {
            if (key.isInteger() && value.isDictionary() && (ranges.empty() || key.getIntValue() > ranges.back().first)) {
                ranges.emplace_back(key.getIntValue(), value);
            }
        }
        std::vector<QPDFObjectHandle> nums;
        size_t range = 0;
        long long newIndex = 0;
        long long previousOld = -2;
        size_t previousRange = SIZE_MAX;
        for (size_t old = 0; old < pagesBefore.size(); ++old) {
            if (removed[old]) {
                continue;
            }
            const long long oldIndex = static_cast<long long>(old);
            while (range + 1 < ranges.size() && ranges[range + 1].first <= oldIndex) {
                ++range;
            }
            const bool covered = !ranges.empty() && ranges[range].first <= oldIndex;
            const size_t current = covered ? range : SIZE_MAX - 1;
            if (current != previousRange || oldIndex != previousOld + 1) {
                QPDFObjectHandle label;
                if (!covered) {
                    // Before the first range a page is labelled with its number.
                    label = QPDFObjectHandle::parse("<< /S /D >>");
                    label.replaceKey("/St", QPDFObjectHandle::newInteger(oldIndex + 1));
                } else if (ranges[range].first == oldIndex) {
                    label = ranges[range].second;
                } else {
                    label = ranges[range].second.shallowCopy();
                    QPDFObjectHandle start = label.getKey("/St");
                    const long long first = start.isInteger() ? start.getIntValue() : 1;
                    label.replaceKey("/St", QPDFObjectHandle::newInteger(first + oldIndex - ranges[range].first));
                }
                nums.push_back(QPDFObjectHandle::newInteger(newIndex));
                nums.push_back(label);
            }
            previousRange = current;
            previousOld = oldIndex;
            ++newIndex;
        }
        root.replaceKey("/PageLabels", QPDFObjectHandle::newDictionary({{"/Nums", QPDFObjectHandle::newArray(nums)}}));
    }

    // Everything else -------------------------------------------------------------

    // Walks everything the writer will write, from the trailer, and cuts what
    // still leads to a removed page or to something that went with it;
    // nothing inside a frozen object is cut.
    void cutRemainingReferences() {
        struct Pending {
            QPDFObjectHandle object;
            bool frozen;
        };
        ObjectSet visited;
        std::vector<Pending> pending{{document.getTrailer(), false}};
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
                    if (!frozen && !valueFrozen && isDead(key, value)) {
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
                    if (!frozen && !itemFrozen && isDead("", item)) {
                        object.setArrayItem(i, QPDFObjectHandle::newNull());
                    } else {
                        follow(item, itemFrozen);
                    }
                }
            }
        }
    }

    // QPDFObjectHandle's accessors are not const: a copy of the handle.
    QPDFObjectHandle page(size_t index) const { return pagesBefore[index]; }

    QPDF& document;
    const std::vector<QPDFObjectHandle>& pagesBefore;
    const std::vector<bool>& removed;
    QPDFObjectHandle root;
    Untouchable untouchable;
    bool rootFrozen;  // the catalog: a damaged file can make even that something a page is shown with
    ObjectSet removedPages;
    // What must not be written: the removed pages and what goes with them.
    ObjectSet doomed;
    std::vector<QPDFObjectHandle> doomedAnnotations;
    ObjectSet visitedElements;
    ObjectSet droppedElements;
    std::unordered_map<std::string, QPDFObjectHandle> destinationsByName;
    std::unordered_map<std::string, QPDFObjectHandle> destinationsByString;
};

}  // namespace

void pruneReferencesToRemovedPages(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore,
                                   const std::vector<bool>& removed) {
    ReferencePruner(document, pagesBefore, removed).run();
}

}  // namespace engine
