#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <vector>

class QPDF;

namespace engine {

// Pages often share one /Resources dictionary (or its /XObject, /Font, ...
// dictionary) that names what every page draws, or inherit it from the page
// tree (the removal pushes it down to the pages: it is then shared). A kept
// page that shares such a dictionary with a removed page would keep the
// removed page's images, fonts and forms in the output, though it never draws
// them.
//
// Where a dictionary that kept pages share with removed pages names
// something no kept page draws, each kept page that shares it gets its own
// copy of its resources without the entries it does not draw. (The kept
// pages that share one are read only until they have drawn all it holds:
// most shared dictionaries are drawn whole by the first page read, and stay
// shared and as they are.) What a page draws is everything named in its
// content streams and, as far as they can be reached from there, in the form XObjects,
// tiling patterns, soft masks and Type 3 glyphs it draws and in the
// appearance streams of its annotations: a viewer may look such a name up
// in the page's resources too. Nothing else changes: the copies hold the same
// fonts, images and forms (a resource two kept pages use stays one object),
// the colour spaces that replace the device ones (/DefaultRGB, ...) stay, and
// resources that no removed page shares stay shared and untouched. A page
// whose content, or anything it draws, cannot be read (a damaged stream)
// keeps its resources as they are, and so does every page that shares them
// then: what the damaged page names stays in the output all the same.
//
// Why not the library's QPDFPageObjectHelper::removeUnreferencedResources:
// it filters /Font and /XObject only (an image in a shared /Pattern or
// /ExtGState would stay), takes no account of annotation appearances,
// Type 3 glyphs and patterns that look names up in the page's resources,
// copies the dictionaries of every page it is given even where nothing is
// dropped, edits the form XObjects the page draws, parses a form again for
// every page that draws it, and reports an unreadable content stream as a
// warning of the document (which the tool would then report as a repaired
// input). Its way of reading content, the library's tokenizer, is used.
//
// Runs after the removed pages left the page tree and before the pruning of
// references to them (PdfReferencePruning.h), which then takes what the kept
// pages are shown with from their trimmed resources. `pagesBefore` and
// `removed` are as there.
void trimResourcesSharedWithRemovedPages(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore,
                                         const std::vector<bool>& removed);

}  // namespace engine
