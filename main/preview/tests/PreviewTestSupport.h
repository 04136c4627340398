#pragma once

// Helpers of the preview tests: documents whose pages are filled with one
// colour each, so that a picture says which page it shows, and waiting for
// the pictures a service delivers.

#include "engine/tests/support/PdfTestSupport.h"
#include "preview/client/PagePreviews.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace previewtest {

namespace fs = std::filesystem;
using pdftest::ScratchDir;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& colour);

// A colour of its own for each page number: the page's digits in base 8
// (and 16 for the last), so no two of the first 1024 pages are alike and
// every channel is far from the values of the others.
inline Rgb colourOfPage(int page) {
    return {page % 8 * 32 + 16, page / 8 % 8 * 32 + 16, page / 64 % 16 * 16 + 8};
}

struct ColourPage {
    int width = 200;  // points
    int height = 300;
    int rotate = 0;
    std::string content;
    // When not 0: a heavy page instead, which paints a translucent group
    // this many times (a second or two of work for 20,000 at any size).
    int translucentGroups = 0;
};

// The content stream that fills a width x height page with a colour.
std::string fillContent(Rgb colour, int width, int height);

// A page filled with one colour.
ColourPage solidPage(Rgb colour, int width = 200, int height = 300, int rotate = 0);

void writeColourPdf(const fs::path& path, const std::vector<ColourPage>& pages,
                    const std::function<void(QPDFWriter&)>& configure = {});

// A document of `count` pages, page n filled with colourOfPage(n).
void writeNumberedColourPdf(const fs::path& path, int count,
                            const std::function<void(QPDFWriter&)>& configure = {});

Rgb pixelAt(const preview::PagePixels& pixels, int x, int y);

Rgb centreOf(const preview::PagePixels& pixels);

// Colours of a rendered fill are within a step or two of the colour asked.
bool near(Rgb a, Rgb b);

std::vector<int> pagesFromTo(int first, int last);

// The test worker, made to crash or hang as the arguments say.
preview::PreviewOptions testOptions(std::vector<std::string> arguments = {});

// Takes finished pictures, as a frame loop would, until `done` says so or
// the time is up; returns all it took, in order.
std::vector<preview::FinishedPreview> takeUntil(
    preview::PagePreviews& previews, const std::function<bool(const std::vector<preview::FinishedPreview>&)>& done,
    std::chrono::seconds limit = std::chrono::seconds(60));

// Takes pictures until `count` have come.
std::vector<preview::FinishedPreview> takeCount(preview::PagePreviews& previews, std::size_t count,
                                                std::chrono::seconds limit = std::chrono::seconds(60));

// The pictures taken, by page (the last one of each page).
std::map<int, preview::FinishedPreview> byPage(const std::vector<preview::FinishedPreview>& taken);

}  // namespace previewtest
