#pragma once

// A labelled set of pages for the blank-page search, shared by the tests of
// the command line and of the window: blank ones as scanners and producers
// make them (white scans with grain, dust, show-through, coloured paper,
// pages that draw nothing) and pages with little on them (a faint note, a
// signature, one small word, a page number), each page naming its case in
// /CaseName, which a removal keeps.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace labelled_blank_pages {

namespace fs = std::filesystem;

// A Letter page's size in points, and a scan of it at 100 pixels an inch.
inline constexpr int pageWidth = 612;
// The page size also stands as plain numbers in the /MediaBox of writeLabelledSet() and in several
// content streams below, which have to change along with it.
inline constexpr int pageHeight = 792;
inline constexpr int scanWidth = 850;
inline constexpr int scanHeight = 1100;

// A greyscale scan: 0 is black, 255 white.
struct Scan {
    std::vector<unsigned char> pixels = std::vector<unsigned char>(std::size_t{scanWidth} * scanHeight, 255);
    void set(int x, int y, unsigned char value);
    void fill(int x, int y, int width, int height, unsigned char value);
};

// Paper as a scanner sees it: not quite white, with grain.
Scan paperScan(unsigned seed);

struct LabelledPage {
    // The defaults let a vector case stop after its content. A case that sets noContents has to
    // pass {} for the scan first.
    LabelledPage(std::string name, bool blank, std::string content, std::function<Scan()> scan = {},
                 bool noContents = false)
        : name(std::move(name)), blank(blank), content(std::move(content)), scan(std::move(scan)),
          noContents(noContents) {}

    std::string name;
    // The expected answer: true when the search should report this page.
    bool blank;
    // The page's content stream; "/Scan Do" draws the page's scan.
    std::string content;
    // A function rather than pixels, so that a list of cases stays small; each scan takes 935000
    // bytes and is made only while its page is written.
    std::function<Scan()> scan;  // none: the page has no scan
    // When true, content is ignored and the page gets no /Contents key at all, unlike an empty
    // content, which still gives an empty stream.
    bool noContents = false;
};

// The content stream that draws a page's scan over the whole page.
extern const std::string whole;

std::vector<LabelledPage> labelledPages();

// The labelled set as one document, page n being case n - 1; each page says
// which case it is in /CaseName, which the removal keeps.
void writeLabelledSet(const fs::path& path, const std::vector<LabelledPage>& pages);

// The /CaseName of each page of a document, in order.
std::vector<std::string> caseNames(const fs::path& path);

std::string expectedList(const std::vector<LabelledPage>& pages);

}  // namespace labelled_blank_pages
