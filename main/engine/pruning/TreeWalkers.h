#pragma once

#include "engine/pruning/ObjectSet.h"
#include "engine/pruning/Untouchable.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::pruning {

// The ways the passes walk what they prune: arrays of items, trees of kids
// (fields, structure elements), and name and number trees.

// The items of a value that holds one item or an array of them (/K, /Annots).
std::vector<QPDFObjectHandle> itemsOf(QPDFObjectHandle value);

// The value of `key` in `object`, or null when it is not a dictionary (asking
// a non-dictionary for a key makes the library warn about a damaged file).
QPDFObjectHandle valueOf(QPDFObjectHandle object, const std::string& key);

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
    bool filterNode(QPDFObjectHandle node, bool isRoot, int depth, bool holderFrozen);

    const Untouchable& untouchable;
    std::string itemsKey;
    Predicate keep;
    ObjectSet visited;
};

// The entries of a name or number tree, in order.
std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>> treeEntries(const Untouchable& untouchable,
                                                                       QPDFObjectHandle root,
                                                                       const std::string& itemsKey,
                                                                       bool holderFrozen);

}  // namespace engine::pruning
