// The interactive form: fields that only removed pages show.

#include "engine/pruning/Passes.h"
#include "engine/pruning/PruningState.h"
#include "engine/pruning/TreeWalkers.h"

#include <variant>

namespace engine::pruning {

namespace {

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
std::variant<bool, FieldFrame> openField(PruningState& state, QPDFObjectHandle field, const FieldFrame& parent,
                                         ObjectSet& visited) {
    if (contains(state.doomed, field)) {
        return true;
    }
    if (!field.isDictionary() || (field.isIndirect() && !visited.insert(field.getObjGen()).second)) {
        return false;
    }
    QPDFObjectHandle kids = field.getKey("/Kids");
    if (!kids.isArray() || kids.getArrayNItems() == 0) {
        return false;
    }
    const bool fieldFrozen = state.untouchable.frozenAt(field, parent.kidsFrozen);
    return FieldFrame(field, kids, state.untouchable.frozenAt(kids, fieldFrozen));
}

bool closeField(PruningState& state, FieldFrame& frame) {
    if (frame.kidsFrozen) {
        return false;
    }
    if (frame.kept.size() != frame.items.size()) {
        frame.kids.setArrayFromVector(frame.kept);
    }
    if (frame.kept.empty()) {
        state.doom(frame.field);
        return true;
    }
    return false;
}

}  // namespace

void pruneForm(PruningState& state) {
    QPDFObjectHandle form = state.root.getKey("/AcroForm");
    const bool formFrozen = state.untouchable.frozenAt(form, state.rootFrozen);
    QPDFObjectHandle fields = valueOf(form, "/Fields");
    if (!fields.isArray()) {
        return;
    }
    ObjectSet visited;
    leavesTree<FieldFrame>(
        FieldFrame(QPDFObjectHandle::newNull(), fields, state.untouchable.frozenAt(fields, formFrozen)),
        [&](QPDFObjectHandle field, const FieldFrame& parent) { return openField(state, field, parent, visited); },
        [&](FieldFrame& frame) { return closeField(state, frame); });
    state.removeDoomedItems(valueOf(form, "/CO"), formFrozen);
}

}  // namespace engine::pruning
