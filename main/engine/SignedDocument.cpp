/*
 * Walks the form's field tree with a stack of arrays, each paired with the field type its entries
 * inherit. Signed fields are reported per array through a callback. The yes-or-no check tries the
 * catalog's permissions first and reuses that walk only when they settle nothing.
 */
#include "engine/SignedDocument.h"

#include "engine/pruning/ObjectSet.h"

#include <qpdf/QPDF.hh>

#include <vector>

namespace engine {

void forEachSignedFieldList(
    QPDF& document, const std::function<void(QPDFObjectHandle holder, const std::vector<QPDFObjectHandle>& fields)>& visit) {
    QPDFObjectHandle form = document.getRoot().getKey("/AcroForm");
    QPDFObjectHandle fields = form.isDictionary() ? form.getKey("/Fields") : QPDFObjectHandle::newNull();
    struct Pending {
        QPDFObjectHandle list;
        QPDFObjectHandle inheritedType;  // a field inherits /FT from its parent
    };
    std::vector<Pending> pending{{fields, QPDFObjectHandle::newNull()}};
    pruning::ObjectSet visited;
    while (!pending.empty()) {
        Pending next = pending.back();
        pending.pop_back();
        if (!next.list.isArray()) {
            continue;
        }
        std::vector<QPDFObjectHandle> signedFields;
        for (auto& field : next.list.getArrayAsVector()) {
            // Only an indirect field can be reached twice, so direct ones need no place in the
            // visited set.
            if (!field.isDictionary() || (field.isIndirect() && !visited.insert(field.getObjGen()).second)) {
                continue;
            }
            QPDFObjectHandle type = field.getKey("/FT");
            if (!type.isName()) {
                type = next.inheritedType;
            }
            // /V must be the field's own, while /FT may come from above: a kid without /FT under a
            // /Sig parent counts once it holds a /V dictionary.
            if (type.isNameAndEquals("/Sig") && field.getKey("/V").isDictionary()) {
                signedFields.push_back(field);  // its kids are its widgets
            } else {
                pending.push_back({field.getKey("/Kids"), type});
            }
        }
        if (!signedFields.empty()) {
            visit(next.list, signedFields);
        }
    }
}

bool isDigitallySigned(QPDF& document) {
    QPDFObjectHandle perms = document.getRoot().getKey("/Perms");
    if (perms.isDictionary() && (perms.hasKey("/DocMDP") || perms.hasKey("/UR3") || perms.hasKey("/UR"))) {
        return true;
    }
    bool signedField = false;
    // The walk has no early exit, so the flag may be set several times.
    forEachSignedFieldList(document, [&](QPDFObjectHandle, const std::vector<QPDFObjectHandle>&) { signedField = true; });
    return signedField;
}

}  // namespace engine
