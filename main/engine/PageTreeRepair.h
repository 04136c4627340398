#pragma once

#include <vector>

class QPDF;

namespace engine {

// Repairs of a damaged page tree that the removal makes before it flattens
// the tree, so that no page it keeps is lost or shows less than before.

// What QPDF::pushInheritedAttributesToPage does (the inherited attributes
// pushed down the tree from its root to the pages), and more: in a damaged
// tree, a page's /Parent chain can lead to an attribute the descent from the
// root does not pass (the node that holds it is not among the kids of the
// nodes above it); a reader that climbs /Parent shows the page with it, and
// once the tree is flat nothing would lead there any more. The page keeps it
// then. In a sound tree both ways agree and this adds nothing.
void pushInheritedAttributesToPages(QPDF& document);

// The library lists a page tree entry that is not a dictionary (an object too
// damaged to read comes out as null) as a page, and so does the page count
// the user chose the pages from; written back, no reader could list the pages
// of the output. Each such entry that is kept (removed[i] false; `removed` has
// an element per page) gives its place to a new blank page, as large as the
// page before it, so that every page keeps its number; a warning of the
// document says so. The entry itself is left as it is: other objects may
// refer to it (a damaged tree's root may name it its /Parent), and what they
// mean must not change. The tree is flattened on the way, as the removal does
// anyway. Nothing changes where every kept entry is a dictionary.
void replaceKeptPagesThatAreNotDictionaries(QPDF& document, const std::vector<bool>& removed);

}  // namespace engine
