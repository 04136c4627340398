#pragma once

// Renders the pages of a PDF document with Poppler. Runs only inside the
// render worker process (RenderWorker.h): the library reads untrusted files,
// and whatever it does to its process must not reach the window.

#include "preview/protocol/PagePixels.h"
#include "preview/protocol/RenderProtocol.h"
#include "system/MappedFile.h"
#include "system/Secret.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace poppler {
class document;
}

namespace preview {

class PageRasterizer {
public:
    PageRasterizer();
    ~PageRasterizer();
    PageRasterizer(const PageRasterizer&) = delete;
    PageRasterizer& operator=(const PageRasterizer&) = delete;

    // Opens a document (path in the system's file-name encoding, UTF-8 on
    // Windows), closing the one before. The password opens an encrypted
    // document, whether it is the user's or the owner's; empty for none.
    // The page count, or why the document cannot be opened.
    std::variant<int, OpenFailure> open(const std::string& path, const sys::Secret& password);
    void close();

    // Renders page `index` (from 0) as large as fits into a box of
    // boxWidth x boxHeight pixels, keeping the page's aspect ratio and
    // turned as its /Rotate says. The picture is at most the box in both
    // directions and fills it in at least one (to the pixel). Without
    // antialiasing, edges are hard and a thin line keeps its colour.
    std::variant<PagePixels, RenderFailure> render(int index, int boxWidth, int boxHeight,
                                                   bool antialiasing = true) const;

    // Loads what the first page with text would otherwise load on the way
    // to its picture (the library's global state, the system's font
    // configuration, a font), so that the first real page comes sooner.
    static void warmUp();

private:
    // The open document's file, when mapped; it outlives the document,
    // which reads from it.
    std::optional<sys::MappedFile> file;
    std::unique_ptr<poppler::document> document;
};

}  // namespace preview
