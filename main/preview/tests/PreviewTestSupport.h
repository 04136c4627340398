#pragma once

// Helpers of the preview tests: documents whose pages are filled with one
// colour each, so that a picture says which page it shows, and waiting for
// the pictures a service delivers.

#include "engine/tests/support/PdfTestSupport.h"
#include "preview/PagePreviews.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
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

inline std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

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
inline std::string fillContent(Rgb colour, int width, int height) {
    char text[128];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f rg 0 0 %d %d re f\n", colour.red / 255.0, colour.green / 255.0,
                  colour.blue / 255.0, width, height);
    return text;
}

// A page filled with one colour.
inline ColourPage solidPage(Rgb colour, int width = 200, int height = 300, int rotate = 0) {
    return {width, height, rotate, fillContent(colour, width, height)};
}

inline void writeColourPdf(const fs::path& path, const std::vector<ColourPage>& pages,
                           const std::function<void(QPDFWriter&)>& configure = {}) {
    QPDF document;
    document.emptyPDF();
    for (const ColourPage& spec : pages) {
        QPDFObjectHandle page = document.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
        page.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 " + std::to_string(spec.width) + " " +
                                                             std::to_string(spec.height) + "]"));
        if (spec.rotate != 0) {
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(spec.rotate));
        }
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        std::string content = spec.content;
        if (spec.translucentGroups > 0) {
            const std::string size = std::to_string(spec.width) + " " + std::to_string(spec.height);
            QPDFObjectHandle group = document.newStream("/Half gs 1 0 0 rg 0 0 " + size + " re f\n");
            group.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            group.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
            group.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 " + size + "]"));
            group.getDict().replaceKey("/Group", QPDFObjectHandle::parse("<< /S /Transparency /K true >>"));
            group.getDict().replaceKey("/Resources", QPDFObjectHandle::parse(
                "<< /ExtGState << /Half << /CA 0.5 /ca 0.5 /BM /Multiply >> >> >>"));
            resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary({{"/G", group}}));
            content.clear();
            for (int i = 0; i < spec.translucentGroups; ++i) {
                content += "/G Do\n";
            }
        }
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", document.newStream(content));
        document.addPage(page, false);
    }
    pdftest::writeDocument(document, path, configure);
}

// A document of `count` pages, page n filled with colourOfPage(n).
inline void writeNumberedColourPdf(const fs::path& path, int count,
                                   const std::function<void(QPDFWriter&)>& configure = {}) {
    std::vector<ColourPage> pages;
    for (int page = 1; page <= count; ++page) {
        pages.push_back(solidPage(colourOfPage(page)));
    }
    writeColourPdf(path, pages, configure);
}

inline Rgb pixelAt(const preview::PagePixels& pixels, int x, int y) {
    const std::uint32_t argb = pixels.argb.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                                              static_cast<std::size_t>(x));
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

inline Rgb centreOf(const preview::PagePixels& pixels) {
    return pixelAt(pixels, pixels.width / 2, pixels.height / 2);
}

// Colours of a rendered fill are within a step or two of the colour asked.
inline bool near(Rgb a, Rgb b) {
    return std::abs(a.red - b.red) <= 2 && std::abs(a.green - b.green) <= 2 && std::abs(a.blue - b.blue) <= 2;
}

inline std::vector<int> pagesFromTo(int first, int last) {
    std::vector<int> pages;
    for (int page = first; page <= last; ++page) {
        pages.push_back(page);
    }
    return pages;
}

// The test worker, made to crash or hang as the arguments say.
inline preview::PreviewOptions testOptions(std::vector<std::string> arguments = {}) {
    preview::PreviewOptions options;
    options.workerCommand = {PREVIEW_TEST_WORKER};
    options.workerCommand.insert(options.workerCommand.end(), arguments.begin(), arguments.end());
    return options;
}

// Takes finished pictures, as a frame loop would, until `done` says so or
// the time is up; returns all it took, in order.
inline std::vector<preview::FinishedPreview> takeUntil(
    preview::PagePreviews& previews, const std::function<bool(const std::vector<preview::FinishedPreview>&)>& done,
    std::chrono::seconds limit = std::chrono::seconds(60)) {
    std::vector<preview::FinishedPreview> taken;
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done(taken) && std::chrono::steady_clock::now() < giveUp) {
        for (auto& finished : previews.takeFinished()) {
            taken.push_back(std::move(finished));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return taken;
}

// Takes pictures until `count` have come.
inline std::vector<preview::FinishedPreview> takeCount(preview::PagePreviews& previews, std::size_t count,
                                                       std::chrono::seconds limit = std::chrono::seconds(60)) {
    return takeUntil(
        previews, [count](const auto& taken) { return taken.size() >= count; }, limit);
}

// The pictures taken, by page (the last one of each page).
inline std::map<int, preview::FinishedPreview> byPage(const std::vector<preview::FinishedPreview>& taken) {
    std::map<int, preview::FinishedPreview> pages;
    for (const auto& finished : taken) {
        pages[finished.page] = finished;
    }
    return pages;
}

}  // namespace previewtest
