#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <vector>

class QPDF;

namespace engine {

// Taking a page out of the page tree does not take it out of the document:
// outline items, named destinations, links on other pages, form fields, the
// structure tree of a tagged PDF and the open action can still point at it, and
// the writer then writes it, with its contents, images and fonts. This cuts
// every such reference, so that nothing only the removed pages used is
// written, and keeps everything else:
// - an outline item that leads to a removed page keeps its title, its place
//   and its children and loses only its destination (/Dest or /A);
// - named destinations (the catalog's /Dests and the /Names /Dests tree) that
//   lead to a removed page are dropped;
// - link annotations on kept pages that lead to a removed page are removed;
// - form fields whose widgets all sit on removed pages leave the form, and a
//   field keeps its widgets on kept pages;
// - structure elements that belong to removed pages leave the structure tree,
//   with their parent tree and ID tree entries;
// - article threads lose the beads of removed pages, and a thread left
//   without beads leaves the document;
// - page labels are rewritten so that every kept page keeps its label;
// - a signed document's signatures go (SignedDocument.h): a signed field
//   leaves the form and keeps only its widget, which still shows on a kept
//   page, and the form's /SigFlags and the catalog's /Perms go; a field
//   whose widgets all sat on removed pages goes with them, as any field;
// - any other reference to a removed page, to an annotation of one, or to a
//   dropped field or structure element is cut: a destination or go-to action
//   that leads to a removed page is dropped where it stands, any other such
//   reference removed from its dictionary or nulled in its array.
// Whatever else an object is, the kept pages, the page tree and everything a
// kept page is shown with (its contents, resources and boxes) are neither cut
// nor changed (the one change to them is made before: the resources that a
// kept page shares with removed pages lose what the page does not draw, see
// SharedResources.h; the pruning takes the kept pages as they are then):
// a damaged file can make a page also a widget of a removed page,
// or a font also a structure element of one, and the kept page must not leave
// the page tree or lose its font for it. A page they lead to stays too, out
// of the page tree if it was removed.
// Runs in time linear in the size of the document.
//
// `pagesBefore` are the document's pages before the removal, in order, and
// `removed[i]` tells whether pagesBefore[i] was removed; the page tree must
// already hold only the kept pages, in their order.
void pruneReferencesToRemovedPages(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore,
                                   const std::vector<bool>& removed);

// The signatures' part of the pruning alone, for a document that keeps all
// its `pages`: rewritten, it cannot keep a valid signature either.
void removeSignaturesOnly(QPDF& document, const std::vector<QPDFObjectHandle>& pages);

}  // namespace engine
