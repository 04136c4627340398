/*
 * Records which pages went and where each named destination leads, then answers from these tables
 * whether a value still leads to a removed page. The tables are filled once, on construction, so
 * names still resolve after a pass has cut them from the document. Passes add to the doomed set
 * through doom, which refuses what must stay.
 */
#include "engine/pruning/PruningState.h"

#include "engine/pruning/TreeWalkers.h"

#include <qpdf/QPDF.hh>

#include <unordered_set>

namespace engine::pruning {

namespace {

bool isDestinationFit(QPDFObjectHandle name) {
    static const std::unordered_set<std::string> fits{"/XYZ", "/Fit", "/FitH", "/FitV", "/FitR", "/FitB", "/FitBH",
                                                      "/FitBV"};
    return name.isName() && fits.count(name.getName()) != 0;
}

}  // namespace

// The initialisers rely on the order in which the members are declared: untouchable needs root,
// and rootFrozen needs both. removedPages takes each removed page, even one that doom refuses.
PruningState::PruningState(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore,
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

void PruningState::collectNamedDestinations() {
    QPDFObjectHandle dests = root.getKey("/Dests");
    if (dests.isDictionary()) {
        for (auto& [name, value] : dests.getDictAsMap()) {
            // Without its slash, /Chap1 shares the key Chap1 with the string (Chap1), so either
            // kind can be looked up in the other table.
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

bool PruningState::leadsToRemovedPage(QPDFObjectHandle destination, int depth) {
    // Destinations can refer to each other in a circle, so the search gives up after five levels
    // and answers false. A string naming a dictionary whose /D is an array takes three.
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
        const std::string name = destination.isName() ? destination.getName().substr(1) : destination.getStringValue();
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

bool PruningState::isGoToRemovedPage(QPDFObjectHandle action) {
    return action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo") &&
           leadsToRemovedPage(action.getKey("/D"));
}

// The fit name is required so that other arrays starting with a page, such as a /Kids list, are
// not taken for destinations.
bool PruningState::isDeadDestinationArray(QPDFObjectHandle value) {
    return value.isArray() && value.getArrayNItems() >= 2 && contains(removedPages, value.getArrayItem(0)) &&
           isDestinationFit(value.getArrayItem(1));
}

// What must stay wins over being doomed. A bare name or string counts only under /Dest, since
// elsewhere the same text need not be a destination.
bool PruningState::isDead(const std::string& key, QPDFObjectHandle value) {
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

// A direct object has no object number to be found by, so it is refused. Marking an object again
// returns true again, so a caller's list can hold it twice.
bool PruningState::doom(QPDFObjectHandle object) {
    if (!object.isIndirect() || untouchable.mustStay(object)) {
        return false;
    }
    doomed.insert(object.getObjGen());
    return true;
}

void PruningState::removeDoomedItems(QPDFObjectHandle array, bool holderFrozen) {
    if (array.isArray() && !untouchable.frozenAt(array, holderFrozen)) {
        keepItems(array, [&](QPDFObjectHandle item) { return !contains(doomed, item); });
    }
}

}  // namespace engine::pruning
