#include "gui/strip/RemovalStrip.h"

#include <cmath>
#include <string>
#include <system_error>
#include <utility>

namespace gui {

RemovalStrip::RemovalStrip(preview::PreviewOptions options) : previews(std::move(options)) {}

void RemovalStrip::showDocument(const std::filesystem::path& file, const sys::Secret& password) {
    DocumentIdentity identity{file, password, 0, {}};
    std::error_code ignored;
    identity.size = std::filesystem::file_size(file, ignored);
    identity.changed = std::filesystem::last_write_time(file, ignored);
    if (document && document->path == identity.path && document->password.view() == identity.password.view() &&
        document->size == identity.size && document->changed == identity.changed) {
        return;
    }
    document = std::move(identity);
    ++generation;
    previews.setDocument(file, password);
    dropPictures();
    countsDisagree = false;
    comparedCount = 0;
}

void RemovalStrip::forgetDocument() {
    document.reset();
    ++generation;
    dropPictures();
    // Nothing more of it is wanted.
    previews.want({}, {});
    previews.wantEnlarged(std::nullopt, {});
}

void RemovalStrip::dropPictures() {
    thumbnails.clear();
    wantedPages.clear();
    wantedBox = {};
    laidOut = false;
    layout = {};
    rowIsStale = true;
    hoveredPage.reset();
    enlargedImage = Vantor::Image();
    // Pictures of the document before that are still on their way.
    previews.takeFinished();
}

// While the removal still reads the page count (on a long document that
// takes many times as long as opening it to render a page), the renderer's
// count stands in for it where the count cannot change the row: when the
// range and the kept page after it lie within the renderer's pages, any
// count at least that large gives the same row. Only a damaged page tree
// that the two read differently gives the removal fewer pages; its count,
// once there, then lays the row out again and hides the pictures (see
// compareCounts).
RemovalStripRequest RemovalStrip::withRendererCount(const RemovalStripRequest& request) const {
    if (request.count != RemovalStripRequest::Count::reading) {
        return request;
    }
    const preview::DocumentStatus status = previews.documentStatus();
    if (status.state != preview::DocumentStatus::State::open || request.endPage >= status.pageCount) {
        return request;
    }
    RemovalStripRequest standIn = request;
    standIn.count = RemovalStripRequest::Count::known;
    standIn.pageCount = status.pageCount;
    return standIn;
}

int RemovalStrip::toPixels(int units) const {
    return pixelScale == 1.0f ? units : static_cast<int>(std::lround(units * pixelScale));
}

void RemovalStrip::update(const RemovalStripRequest& given) {
    const RemovalStripRequest request = withRendererCount(given);
    if (request.pixelScale != pixelScale) {
        // Pictures of the new number of pixels; the old ones stand in meanwhile.
        pixelScale = request.pixelScale;
        laidOut = false;
        rowIsStale = true;
    }
    const bool wanted = document && request.count != RemovalStripRequest::Count::none;
    countKnown = wanted && request.count == RemovalStripRequest::Count::known;
    knownCount = request.pageCount;
    if (!wanted) {
        if (laidOut) {
            laidOut = false;
            layout = {};
            thumbnails.clear();
            wantedPages.clear();
            wantedBox = {};
            previews.want({}, {});
        }
    } else {
        layOut(request);
    }
    followPointer(request);
    takeFinishedPictures();
    compareCounts();
}

void RemovalStrip::compareCounts() {
    if (!countKnown || comparedCount == knownCount) {
        return;
    }
    const preview::DocumentStatus status = previews.documentStatus();
    if (status.state == preview::DocumentStatus::State::open) {
        countsDisagree = status.pageCount != knownCount;
        comparedCount = knownCount;
        rowIsStale = true;
    } else if (status.state == preview::DocumentStatus::State::failed) {
        comparedCount = knownCount;  // no page will have a picture anyway
    }
}

void RemovalStrip::layOut(const RemovalStripRequest& request) {
    const std::optional<int> count = countKnown ? std::optional(request.pageCount) : std::nullopt;
    if (laidOut && count == laidOutCount && request.startPage == laidOutStart && request.endPage == laidOutEnd &&
        request.area == laidOutArea) {
        return;
    }
    laidOut = true;
    laidOutCount = count;
    laidOutStart = request.startPage;
    laidOutEnd = request.endPage;
    laidOutArea = request.area;
    layout = layoutRemovalStrip(count, request.startPage, request.endPage, request.area);
    rowIsStale = true;

    std::vector<int> pages = layout.pagesToRender();
    if (!count && pages.size() > 1) {
        // Until the count is there, only the row's first page is rendered:
        // no page shows before the count, and the others would only take
        // the processor from the reading of the count.
        pages.resize(1);
    }
    const preview::PreviewBox box{toPixels(layout.boxWidth), toPixels(layout.boxHeight)};
    if (pages == wantedPages && box == wantedBox) {
        return;
    }
    // Pictures of pages no longer in the row go; those of pages that stay
    // are kept, and shown scaled until their new size comes.
    thumbnails.holdOnly(pages);
    wantedPages = pages;
    wantedBox = box;
    previews.want(pages, box);
}

void RemovalStrip::followPointer(const RemovalStripRequest& request) {
    std::optional<int> page;
    if (countKnown && request.pointer) {
        if (const StripSlot* slot = layout.pageSlotAt(*request.pointer)) {
            page = slot->page;
        }
    }
    const preview::PreviewBox box{toPixels(request.windowSize.x - 2 * ENLARGED_MARGIN),
                                  toPixels(request.windowSize.y - 2 * ENLARGED_MARGIN)};
    if (page == hoveredPage && (!page || box == enlargedBox)) {
        return;
    }
    if (page != hoveredPage) {
        enlargedImage = Vantor::Image();
    }
    hoveredPage = page;
    enlargedBox = box;
    previews.wantEnlarged(page, box);
}

void RemovalStrip::takeFinishedPictures() {
    const preview::PreviewBox fittedWanted = previews.fitBox(wantedBox);
    const preview::PreviewBox fittedEnlarged = previews.fitBox(enlargedBox);
    for (preview::FinishedPreview& finished : previews.takeFinished()) {
        if (finished.size == preview::PreviewSize::enlarged) {
            if (finished.page != hoveredPage || !(finished.box == fittedEnlarged)) {
                continue;
            }
            if (finished.pixels) {
                enlargedImage.setArgbPixels(finished.pixels->argb, finished.pixels->width, finished.pixels->height);
            }
            continue;
        }
        if (thumbnails.take(finished, finished.box == fittedWanted)) {
            rowIsStale = true;
        }
    }
}

preview::PagePreviews& RemovalStrip::lendPreviews() {
    wantedPages.clear();
    wantedBox = {};
    laidOut = false;
    if (hoveredPage) {
        hoveredPage.reset();
        enlargedImage = Vantor::Image();
        previews.wantEnlarged(std::nullopt, {});
    }
    return previews;
}

RemovalStrip::Picture RemovalStrip::pictureOf(int page) const {
    return countsDisagree ? Picture::empty : thumbnails.pictureOf(page);
}

const StripLayout& RemovalStrip::shownLayout() const {
    static const StripLayout nothing;
    return countKnown ? layout : nothing;
}

bool RemovalStrip::enlargedPictureArrived() const {
    return hoveredPage && enlargedImage.getSurface() != nullptr;
}

std::size_t RemovalStrip::heldPictureBytes() const {
    return pictureBytes(enlargedImage) + pictureBytes(rowPicture) + thumbnails.heldBytes();
}

}  // namespace gui
