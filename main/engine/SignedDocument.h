#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <vector>

class QPDF;

namespace engine {

// Digital signatures. A signature covers the bytes of the file as it was
// signed; any rewrite, a removal of pages above all, makes it fail (a
// verifier then reports a document altered after signing). The removal
// therefore takes them off (see PdfReferencePruning.h), and the front ends
// tell the user before and after.

// Whether the document is digitally signed: a signature field holds a
// signature (a dictionary as its /V), or the catalog's /Perms holds a
// signature over the document's permissions (/DocMDP, /UR3).
bool isDigitallySigned(QPDF& document);

// Calls visit(holder, fields) for every array of the form's field tree (the
// form's /Fields, a field's /Kids) that lists signature fields holding a
// signature: `fields` are those fields. The tree is walked without
// recursion, each field once, whatever its depth or loops.
void forEachSignedFieldList(
    QPDF& document, const std::function<void(QPDFObjectHandle holder, const std::vector<QPDFObjectHandle>& fields)>& visit);

}  // namespace engine
