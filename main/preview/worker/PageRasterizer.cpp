#include "preview/worker/PageRasterizer.h"

#include "system/SecureWipe.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace preview {

namespace {

// The library reports every oddity of a damaged file on standard error; the
// worker answers with the failure instead.
void ignoreLibraryMessage(const std::string&, void*) {}

// A std::string holding a password for the length of one library call.
class PasswordCopy {
public:
    explicit PasswordCopy(const sys::Secret& password) : text(password.view()) {}
    ~PasswordCopy() {
        if (!text.empty()) {
            sys::secureWipe(text.data(), text.size());
        }
    }
    PasswordCopy(const PasswordCopy&) = delete;
    PasswordCopy& operator=(const PasswordCopy&) = delete;
    const std::string& get() const { return text; }

private:
    std::string text;
};

// The pixel size of a page of w x h points scaled by `scale`: the library
// rounds each side up, which is one pixel over the box when the product
// lands a hair above a whole number.
int pixelsFor(double points, double scale) {
    return std::max(1, static_cast<int>(std::floor(points * scale + 1e-6)));
}

// A one-page document with a line of text in a standard font, for warmUp.
std::string textDocument() {
    const std::string content = "BT /F1 12 Tf 10 10 Td (Warm) Tj ET";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 36] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::string table = "xref\n0 6\n0000000000 65535 f \n";
    int number = 1;
    for (const std::string& object : objects) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
        table += entry;
        pdf += std::to_string(number++) + " 0 obj\n" + object + "\nendobj\n";
    }
    const std::size_t tableOffset = pdf.size();
    pdf += table + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(tableOffset) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

PageRasterizer::PageRasterizer() {
    poppler::set_debug_error_function(ignoreLibraryMessage, nullptr);
}

PageRasterizer::~PageRasterizer() = default;

std::variant<int, OpenFailure> PageRasterizer::open(const std::string& path, const sys::Secret& password) {
    close();
    const PasswordCopy copy(password);
    // The same password as the owner's and the user's: the library tries
    // it as either. The library takes the length of a document in memory
    // as an int; a larger file is read from disk.
    file = sys::MappedFile::map(path);
    if (file && file->size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        document.reset(poppler::document::load_from_raw_data(file->data(), static_cast<int>(file->size()),
                                                             copy.get(), copy.get()));
    } else {
        file.reset();
        document.reset(poppler::document::load_from_file(path, copy.get(), copy.get()));
    }
    if (!document) {
        return OpenFailure::cannotOpen;
    }
    if (document->is_locked()) {
        close();
        return OpenFailure::needsPassword;
    }
    return document->pages();
}

void PageRasterizer::close() {
    document.reset();
    file.reset();
}

std::variant<PagePixels, RenderFailure> PageRasterizer::render(int index, int boxWidth, int boxHeight,
                                                               bool antialiasing) const {
    if (!document) {
        return RenderFailure::noDocument;
    }
    if (index < 0 || index >= document->pages() || !isValidBox(boxWidth, boxHeight)) {
        return RenderFailure::noSuchPage;
    }
    const std::unique_ptr<poppler::page> page(document->create_page(index));
    if (!page) {
        return RenderFailure::cannotRender;
    }
    // The crop box, which is what the library renders, before the page's
    // own turn.
    const poppler::rectf box = page->page_rect(poppler::crop_box);
    double width = std::abs(box.width());
    double height = std::abs(box.height());
    const auto turn = page->orientation();
    if (turn == poppler::page::landscape || turn == poppler::page::seascape) {
        std::swap(width, height);
    }
    if (!(width >= 1 && height >= 1 && std::isfinite(width) && std::isfinite(height))) {
        return RenderFailure::cannotRender;
    }
    const double scale = std::min(boxWidth / width, boxHeight / height);
    const int pixelWidth = std::min(boxWidth, pixelsFor(width, scale));
    const int pixelHeight = std::min(boxHeight, pixelsFor(height, scale));

    poppler::page_renderer renderer;
    if (antialiasing) {
        renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    }
    renderer.set_image_format(poppler::image::format_argb32);
    const double dpi = 72.0 * scale;
    const poppler::image image = renderer.render_page(page.get(), dpi, dpi, 0, 0, pixelWidth, pixelHeight);
    if (!image.is_valid() || image.format() != poppler::image::format_argb32 || image.width() != pixelWidth ||
        image.height() != pixelHeight) {
        return RenderFailure::cannotRender;
    }
    PagePixels pixels{pixelWidth, pixelHeight, {}};
    pixels.argb.resize(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight));
    const char* row = image.const_data();
    for (int y = 0; y < pixelHeight; ++y, row += image.bytes_per_row()) {
        std::memcpy(pixels.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelWidth), row,
                    static_cast<std::size_t>(pixelWidth) * sizeof(std::uint32_t));
    }
    return pixels;
}

void PageRasterizer::warmUp() {
    PageRasterizer rasterizer;
    const std::string bytes = textDocument();
    rasterizer.document.reset(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (rasterizer.document) {
        (void)rasterizer.render(0, 16, 8);
    }
}

}  // namespace preview
