// Digital signatures: what the output can no longer honestly claim.

#include "engine/SignedDocument.h"
#include "engine/pruning/Passes.h"
#include "engine/pruning/PruningState.h"
#include "engine/pruning/TreeWalkers.h"

namespace engine::pruning {

// Each signed field leaves the form and stops being a signature field (its
// /FT, its signature /V, /SV and /Lock go); where it is also a widget of a
// kept page it stays there as an annotation, so that the page still shows
// what the signature looked like. The form's /SigFlags and the catalog's
// /Perms (/DocMDP, /UR3), which are signatures too, go. The signature
// dictionaries are doomed, so that nothing else keeps them either. Signature
// fields not yet signed stay: they claim nothing, and can still be signed.
void removeSignatures(PruningState& state) {
    if (!isDigitallySigned(state.document)) {
        return;
    }
    const Untouchable& untouchable = state.untouchable;
    QPDFObjectHandle form = state.root.getKey("/AcroForm");
    const bool formFrozen = untouchable.frozenAt(form, state.rootFrozen);
    forEachSignedFieldList(state.document, [&](QPDFObjectHandle holder, const std::vector<QPDFObjectHandle>& fields) {
        // A field, or the list of a field, that is also something a kept
        // page is shown with stays as it is (a damaged file).
        const bool holderFrozen = untouchable.frozenAt(holder, formFrozen);
        if (holderFrozen) {
            return;
        }
        ObjectSet leaving;
        for (QPDFObjectHandle field : fields) {
            if (!field.isIndirect() || untouchable.frozenAt(field, false)) {
                continue;
            }
            state.doom(field.getKey("/V"));
            for (const char* key : {"/FT", "/V", "/SV", "/Lock"}) {
                field.removeKey(key);
            }
            leaving.insert(field.getObjGen());
        }
        if (!leaving.empty()) {
            keepItems(holder, [&](QPDFObjectHandle item) { return !contains(leaving, item); });
        }
    });
    if (form.isDictionary() && !formFrozen) {
        form.removeKey("/SigFlags");
    }
    if (!state.rootFrozen) {
        state.root.removeKey("/Perms");
    }
}

}  // namespace engine::pruning
