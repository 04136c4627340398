#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A set of pages (counted from 1) kept as runs of consecutive pages, so that
// it stays small whatever the document's length: marking every other page of
// 20,000 takes 10,000 runs, marking 1 to 20,000 takes one. Looking a page up,
// marking or unmarking one or a range take time logarithmic in the runs (and
// linear in the runs a range swallows).
class PageRuns {
public:
    struct Run {
        int first = 0;
        int last = 0;  // included
        bool operator==(const Run&) const = default;
    };

    // The pages first..last (first > last: none).
    static PageRuns range(int first, int last);

    bool contains(int page) const;
    // Marks (or unmarks) the pages first..last, in either order.
    void set(int first, int last, bool marked);
    void set(int page, bool marked) { set(page, page, marked); }
    void toggle(int page) { set(page, !contains(page)); }
    void clear();
    // Unmarks every page after lastPage (a document that got shorter).
    void cutAfter(int lastPage);

    bool empty() const { return starts.empty(); }
    // How many pages are marked.
    std::int64_t pageCount() const { return marked; }
    // The runs, ascending; the first `most` of them; how many there are.
    std::vector<Run> runs() const;
    std::vector<Run> firstRuns(std::size_t most) const;
    std::size_t runCount() const { return starts.size(); }
    // The last run; {0, 0} when the set is empty.
    Run lastRun() const;
    // The set as a page list (PageList.h): "3,5-8,12"; empty when none.
    std::string pageListText() const;

    bool operator==(const PageRuns& other) const { return starts == other.starts; }

private:
    // Each run's first page and its last.
    std::map<int, int> starts;
    std::int64_t marked = 0;
};

}  // namespace engine
