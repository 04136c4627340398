/*
 * Builds PDFs whose pages are plain colour fills or deliberately slow to render, and collects and
 * samples the pictures that come back. A page's number gives its colour, the colour becomes a
 * content stream, and the test later compares the centre pixel of the picture with that same
 * colour. Collecting polls the service against a deadline, so a stuck worker ends in a short
 * result and not in an endless wait.
 */
#include "preview/tests/PreviewTestSupport.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <thread>
#include <utility>

namespace previewtest {

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

// PDF colour components run from 0 to 1, hence the division: page 1's colour (48, 16, 8) becomes
// "0.188235 0.062745 0.031373 rg". The rectangle starts at the origin, as the MediaBox does, so it
// covers the page.
std::string fillContent(Rgb colour, int width, int height) {
    char text[128];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f rg 0 0 %d %d re f\n", colour.red / 255.0, colour.green / 255.0,
                  colour.blue / 255.0, width, height);
    return text;
}

ColourPage solidPage(Rgb colour, int width, int height, int rotate) {
    return {width, height, rotate, fillContent(colour, width, height)};
}

void writeColourPdf(const fs::path& path, const std::vector<ColourPage>& pages,
                    const std::function<void(QPDFWriter&)>& configure) {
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
            // One form object serves all the repeats. It names /Half in its own /Resources, set
            // below, because a form's content looks names up there.
            QPDFObjectHandle group = document.newStream("/Half gs 1 0 0 rg 0 0 " + size + " re f\n");
            group.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            group.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
            group.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 " + size + "]"));
            group.getDict().replaceKey("/Group", QPDFObjectHandle::parse("<< /S /Transparency /K true >>"));
            group.getDict().replaceKey("/Resources", QPDFObjectHandle::parse(
                "<< /ExtGState << /Half << /CA 0.5 /ca 0.5 /BM /Multiply >> >> >>"));
            resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary({{"/G", group}}));
            // The groups replace the page's own content: 20,000 of them make a stream of 120,000
            // bytes, each line painting the same form again.
            content.clear();
            for (int i = 0; i < spec.translucentGroups; ++i) {
                content += "/G Do\n";
            }
        }
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", document.newStream(content));
        // False appends the page at the end, so page n of the file is pages[n - 1].
        document.addPage(page, false);
    }
    pdftest::writeDocument(document, path, configure);
}

void writeNumberedColourPdf(const fs::path& path, int count,
                            const std::function<void(QPDFWriter&)>& configure) {
    std::vector<ColourPage> pages;
    for (int page = 1; page <= count; ++page) {
        pages.push_back(solidPage(colourOfPage(page)));
    }
    writeColourPdf(path, pages, configure);
}

// Rows follow each other without padding: in a 40 x 60 picture, (20, 30) is element 30 * 40 + 20 =
// 1220. An index past the end throws, but an x beyond the width lands in a later row. Alpha is
// dropped.
Rgb pixelAt(const preview::PagePixels& pixels, int x, int y) {
    const std::uint32_t argb = pixels.argb.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                                              static_cast<std::size_t>(x));
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

Rgb centreOf(const preview::PagePixels& pixels) {
    return pixelAt(pixels, pixels.width / 2, pixels.height / 2);
}

// The slack of 2 per channel is far below the steps of 16 and 32 between the colours of
// colourOfPage, so a neighbouring page's picture does not pass.
bool near(Rgb a, Rgb b) {
    return std::abs(a.red - b.red) <= 2 && std::abs(a.green - b.green) <= 2 && std::abs(a.blue - b.blue) <= 2;
}

std::vector<int> pagesFromTo(int first, int last) {
    std::vector<int> pages;
    for (int page = first; page <= last; ++page) {
        pages.push_back(page);
    }
    return pages;
}

preview::PreviewOptions testOptions(std::vector<std::string> arguments) {
    preview::PreviewOptions options;
    options.workerCommand = {PREVIEW_TEST_WORKER};
    // The arguments follow the program, which reads them as pairs of option and value.
    options.workerCommand.insert(options.workerCommand.end(), arguments.begin(), arguments.end());
    return options;
}

// The condition is tested before each take, so one that already holds takes nothing. Running out
// of time is not reported: the caller sees it from what is missing in the result.
std::vector<preview::FinishedPreview> takeUntil(
    preview::PagePreviews& previews, const std::function<bool(const std::vector<preview::FinishedPreview>&)>& done,
    std::chrono::seconds limit) {
    std::vector<preview::FinishedPreview> taken;
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done(taken) && std::chrono::steady_clock::now() < giveUp) {
        // Each batch is kept whole, so the result can hold more than the condition asked for.
        for (auto& finished : previews.takeFinished()) {
            taken.push_back(std::move(finished));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return taken;
}

std::vector<preview::FinishedPreview> takeCount(preview::PagePreviews& previews, std::size_t count,
                                                std::chrono::seconds limit) {
    return takeUntil(
        previews, [count](const auto& taken) { return taken.size() >= count; }, limit);
}

std::map<int, preview::FinishedPreview> byPage(const std::vector<preview::FinishedPreview>& taken) {
    std::map<int, preview::FinishedPreview> pages;
    for (const auto& finished : taken) {
        // A later picture replaces an earlier one whatever its size: a page that came enlarged and
        // then as a thumbnail keeps only the thumbnail.
        pages[finished.page] = finished;
    }
    return pages;
}

}  // namespace previewtest
