/*
 * Keeps a set of pages as a map from each run's first page to its last, with a running total
 * beside it. Marking and unmarking both go through set, which leaves the runs disjoint and with a
 * gap between neighbours. A set of pages thus has one form only, so comparing the maps compares
 * the sets.
 */
#include "engine/PageRuns.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

PageRuns PageRuns::range(int first, int last) {
    PageRuns runs;
    // set would swap reversed ends and mark the pages between them; here they mean no pages.
    if (first <= last) {
        runs.set(first, last, true);
    }
    return runs;
}

bool PageRuns::contains(int page) const {
    // Only the last run starting at or before page can hold it: with 3 and 5-8, page 4 finds run
    // 3, which ends too early.
    auto after = starts.upper_bound(page);
    if (after == starts.begin()) {
        return false;
    }
    return std::prev(after)->second >= page;
}

void PageRuns::set(int first, int last, bool mark) {
    if (first > last) {
        std::swap(first, last);
    }
    // Every run that overlaps first..last, or touches it (to merge with when
    // marking), is taken out; what of them lies outside goes back.
    auto begin = starts.upper_bound(first);
    // A run starting before first can still reach it; as runs are disjoint, only the nearest one
    // can.
    if (begin != starts.begin() && std::prev(begin)->second >= first - 1) {
        --begin;
    }
    int newFirst = first;
    int newLast = last;
    std::vector<Run> outside;
    auto end = begin;
    while (end != starts.end() && end->first <= last + 1) {
        const Run run{end->first, end->second};
        marked -= static_cast<std::int64_t>(run.last) - run.first + 1;
        if (mark) {
            newFirst = std::min(newFirst, run.first);
            newLast = std::max(newLast, run.last);
        } else {
            // Unmarking 4-5 in 1-8 puts back 1-3 and 6-8, and the total goes from 8 to 0 to 6.
            if (run.first < first) {
                outside.push_back({run.first, first - 1});
            }
            if (run.last > last) {
                outside.push_back({last + 1, run.last});
            }
        }
        ++end;
    }
    starts.erase(begin, end);
    if (mark) {
        outside.push_back({newFirst, newLast});
    }
    for (const Run& run : outside) {
        starts.emplace(run.first, run.last);
        marked += static_cast<std::int64_t>(run.last) - run.first + 1;
    }
}

void PageRuns::clear() {
    starts.clear();
    marked = 0;
}

void PageRuns::cutAfter(int lastPage) {
    // Without this test, set would swap the ends: cutting after 20 when the last run ends at 8
    // would unmark page 8.
    if (!starts.empty() && starts.rbegin()->second > lastPage) {
        set(lastPage + 1, starts.rbegin()->second, false);
    }
}

std::vector<PageRuns::Run> PageRuns::runs() const {
    std::vector<Run> list;
    list.reserve(starts.size());
    for (const auto& [first, last] : starts) {
        list.push_back({first, last});
    }
    return list;
}

std::vector<PageRuns::Run> PageRuns::firstRuns(std::size_t most) const {
    std::vector<Run> list;
    for (auto run = starts.begin(); run != starts.end() && list.size() < most; ++run) {
        list.push_back({run->first, run->second});
    }
    return list;
}

PageRuns::Run PageRuns::lastRun() const {
    return starts.empty() ? Run{} : Run{starts.rbegin()->first, starts.rbegin()->second};
}

std::string PageRuns::pageListText() const {
    std::string text;
    for (const auto& [first, last] : starts) {
        text += (text.empty() ? "" : ",") + std::to_string(first);
        if (last > first) {
            text += "-" + std::to_string(last);
        }
    }
    return text;
}

}  // namespace engine
