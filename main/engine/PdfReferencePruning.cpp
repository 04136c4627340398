#include "engine/PdfReferencePruning.h"

#include "engine/pruning/Passes.h"
#include "engine/pruning/PruningState.h"

namespace engine {

namespace {

// The passes (pruning/Passes.h), in the order they run: each may rely on what
// those before it doomed, and the last cuts whatever is doomed wherever it
// still stands. A new pass goes into a file of its own under pruning/, is
// declared in Passes.h, and is called here, before cutRemainingReferences.
void run(pruning::PruningState& state) {
    pruning::doomAnnotationsOfRemovedPages(state);
    pruning::removeDeadLinks(state);
    pruning::pruneForm(state);
    pruning::removeSignatures(state);  // after pruneForm: the fields of removed pages are gone already
    pruning::pruneStructureTree(state);
    pruning::pruneNamedDestinations(state);
    pruning::pruneArticleThreads(state);
    pruning::rewritePageLabels(state);
    pruning::cutRemainingReferences(state);
}

}  // namespace

void pruneReferencesToRemovedPages(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore,
                                   const std::vector<bool>& removed) {
    pruning::PruningState state(document, pagesBefore, removed);
    run(state);
}

void removeSignaturesOnly(QPDF& document, const std::vector<QPDFObjectHandle>& pages) {
    const std::vector<bool> noneRemoved(pages.size(), false);
    pruning::PruningState state(document, pages, noneRemoved);
    pruning::removeSignatures(state);
}

}  // namespace engine
