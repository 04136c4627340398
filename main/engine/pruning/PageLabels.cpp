// Page labels: every kept page keeps the label it had.

#include "engine/pruning/Passes.h"
#include "engine/pruning/PruningState.h"
#include "engine/pruning/TreeWalkers.h"

#include <cstdint>
#include <utility>

namespace engine::pruning {

// A new range starts wherever the kept pages stop following each other
// within one old range.
void rewritePageLabels(PruningState& state) {
    QPDFObjectHandle labels = state.root.getKey("/PageLabels");
    if (!labels.isDictionary() || state.rootFrozen) {
        return;
    }
    std::vector<std::pair<long long, QPDFObjectHandle>> ranges;
    for (auto& [key, value] : treeEntries(state.untouchable, labels, "/Nums", state.rootFrozen)) {
        // Keys that do not rise are dropped: of 0, 5, 3 the entry at 3 is skipped, so that the
        // search below only has to move forward.
        if (key.isInteger() && value.isDictionary() && (ranges.empty() || key.getIntValue() > ranges.back().first)) {
            ranges.emplace_back(key.getIntValue(), value);
        }
    }
    std::vector<QPDFObjectHandle> nums;
    size_t range = 0;
    long long newIndex = 0;
    long long previousOld = -2;
    // Matches no value of `current`, so the first kept page opens a range. Pages before the first
    // old range use SIZE_MAX - 1, which has to differ from this.
    size_t previousRange = SIZE_MAX;
    for (size_t old = 0; old < state.pagesBefore.size(); ++old) {
        if (state.removed[old]) {
            continue;
        }
        const long long oldIndex = static_cast<long long>(old);
        while (range + 1 < ranges.size() && ranges[range + 1].first <= oldIndex) {
            ++range;
        }
        const bool covered = !ranges.empty() && ranges[range].first <= oldIndex;
        const size_t current = covered ? range : SIZE_MAX - 1;
        // With old ranges at 0 and 4 and pages 1 and 5 removed, old pages 0, 2, 4 and 6 open new
        // ranges at 0, 1, 3 and 4: 2 and 6 follow a gap, 4 enters another range, and 3 merely
        // continues.
        if (current != previousRange || oldIndex != previousOld + 1) {
            QPDFObjectHandle label;
            if (!covered) {
                // Before the first range a page is labelled with its number.
                label = QPDFObjectHandle::parse("<< /S /D >>");
                label.replaceKey("/St", QPDFObjectHandle::newInteger(oldIndex + 1));
            } else if (ranges[range].first == oldIndex) {
                label = ranges[range].second;
            } else {
                // The copy leaves the old dictionary unchanged, as a later page may compute from
                // it again. A range starting at 4 with /St 1 gives old page 6 the start 1 + 6 - 4
                // = 3.
                label = ranges[range].second.shallowCopy();
                QPDFObjectHandle start = label.getKey("/St");
                const long long first = start.isInteger() ? start.getIntValue() : 1;
                label.replaceKey("/St", QPDFObjectHandle::newInteger(first + oldIndex - ranges[range].first));
            }
            nums.push_back(QPDFObjectHandle::newInteger(newIndex));
            nums.push_back(label);
        }
        previousRange = current;
        previousOld = oldIndex;
        ++newIndex;
    }
    state.root.replaceKey("/PageLabels",
                          QPDFObjectHandle::newDictionary({{"/Nums", QPDFObjectHandle::newArray(nums)}}));
}

}  // namespace engine::pruning
