#pragma once

namespace engine::pruning {

struct PruningState;

// The passes of the pruning (PdfReferencePruning.h), each in a file of its
// own beside this one, named for what it prunes. A pass is a function of the
// shared state: it cuts what its part of the document holds of the removed
// pages, never what the state's Untouchable protects, and dooms what it lets
// go so that later passes, and the last one, cut it wherever else it stands.
// pruneReferencesToRemovedPages runs them in the order of its run().

// DestinationsAndLinks.cpp
// Annotations of removed pages go with them, unless a kept page shows them
// too.
void doomAnnotationsOfRemovedPages(PruningState& state);
// Link annotations on kept pages that lead to a removed page leave them.
void removeDeadLinks(PruningState& state);
// Named destinations (the catalog's /Dests and the /Names /Dests tree) that
// lead to a removed page are dropped.
void pruneNamedDestinations(PruningState& state);

// FormFields.cpp
// Form fields whose widgets all sit on removed pages leave the form; a field
// keeps its widgets on kept pages.
void pruneForm(PruningState& state);

// Signatures.cpp
// A signed document's signatures leave the form, their widgets staying on
// the kept pages as annotations; /SigFlags and /Perms go. Nothing when the
// document is not signed.
void removeSignatures(PruningState& state);

// StructureTree.cpp
// Structure elements that belong to removed pages leave the structure tree,
// with their parent tree and ID tree entries.
void pruneStructureTree(PruningState& state);

// ArticleThreads.cpp
// Article threads lose the beads of removed pages; a thread left without
// beads leaves the document.
void pruneArticleThreads(PruningState& state);

// PageLabels.cpp
// Page labels are rewritten so that every kept page keeps its label.
void rewritePageLabels(PruningState& state);

// RemainingReferences.cpp
// Everything the writer will write is walked from the trailer, and what
// still leads to a removed page or to something doomed is cut. Runs last.
void cutRemainingReferences(PruningState& state);

}  // namespace engine::pruning
