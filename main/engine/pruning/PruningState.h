#pragma once

#include "engine/pruning/ObjectSet.h"
#include "engine/pruning/Untouchable.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <string>
#include <unordered_map>
#include <vector>

class QPDF;

namespace engine::pruning {

// What the passes of the pruning share: the document, the pages it had and
// which of them were removed, what must not be cut (Untouchable), what is to
// be cut wherever it stands (doomed), and the named destinations, with the
// questions every pass asks of them. A pass reads it and adds to what is
// doomed; the last pass cuts what is doomed wherever it still stands.
struct PruningState {
    // `pagesBefore` are the document's pages before the removal, in order,
    // and `removed[i]` tells whether pagesBefore[i] was removed; the page
    // tree already holds only the kept pages. Both must outlive the state.
    PruningState(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore, const std::vector<bool>& removed);

    // QPDFObjectHandle's accessors are not const: a copy of the handle.
    QPDFObjectHandle page(size_t index) const { return pagesBefore[index]; }

    // A destination: an array whose first item is the page, a name (looked up
    // in /Dests) or a string (looked up in the names tree), or a dictionary
    // holding one in /D.
    bool leadsToRemovedPage(QPDFObjectHandle destination, int depth = 0);

    bool isGoToRemovedPage(QPDFObjectHandle action);

    // An explicit destination array that shows a removed page.
    bool isDeadDestinationArray(QPDFObjectHandle value);

    // A value that would keep a removed page, or something that goes with it,
    // in the document, and that nothing keeps there.
    bool isDead(const std::string& key, QPDFObjectHandle value);

    // Marks an object to be cut wherever it stands, unless it must stay;
    // returns whether it was marked.
    bool doom(QPDFObjectHandle object);

    // Takes the doomed items out of an array; `holderFrozen`: whether what
    // holds the array is frozen.
    void removeDoomedItems(QPDFObjectHandle array, bool holderFrozen);

    QPDF& document;
    const std::vector<QPDFObjectHandle>& pagesBefore;
    const std::vector<bool>& removed;
    QPDFObjectHandle root;
    Untouchable untouchable;
    bool rootFrozen;  // the catalog: a damaged file can make even that something a page is shown with
    ObjectSet removedPages;
    // What must not be written: the removed pages and what goes with them.
    ObjectSet doomed;
    // The annotations that went with a removed page or a dead link, for the
    // structure tree's parent tree.
    std::vector<QPDFObjectHandle> doomedAnnotations;
    std::unordered_map<std::string, QPDFObjectHandle> destinationsByName;
    std::unordered_map<std::string, QPDFObjectHandle> destinationsByString;

private:
    void collectNamedDestinations();
};

}  // namespace engine::pruning
