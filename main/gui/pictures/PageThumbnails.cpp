/*
 * Keeps one entry per held page and reads its state from two things: the failed flag and whether
 * its image has a surface. holdOnly decides which pages have entries, and take then fills them, so
 * a result that comes before its page is held is dropped.
 */
#include "gui/pictures/PageThumbnails.h"

#include <utility>

namespace gui {

void PageThumbnails::holdOnly(const std::vector<int>& pages) {
    std::map<int, Thumbnail> kept;
    for (const int page : pages) {
        const auto old = byPage.find(page);
        // List a page once: a second pass would overwrite its picture with the moved-from one.
        kept[page] = old != byPage.end() ? std::move(old->second) : Thumbnail();
    }
    byPage = std::move(kept);
}

bool PageThumbnails::take(const preview::FinishedPreview& finished, bool forWantedBox) {
    const auto entry = byPage.find(finished.page);
    if (entry == byPage.end()) {
        return false;  // a page no longer held
    }
    Thumbnail& thumbnail = entry->second;
    if (!forWantedBox && (thumbnail.failed || thumbnail.image.getSurface() != nullptr)) {
        return false;
    }
    thumbnail.failed = !finished.pixels;
    if (finished.pixels) {
        // Same size as before: a texture's pixels are replaced in place.
        thumbnail.image.setArgbPixels(finished.pixels->argb, finished.pixels->width, finished.pixels->height);
    } else {
        // Dropping the older picture keeps imageOf at nullptr for a failed page.
        thumbnail.image = Vantor::Image();
    }
    return true;
}

PageThumbnails::Picture PageThumbnails::pictureOf(int page) const {
    const auto entry = byPage.find(page);
    if (entry == byPage.end() || (!entry->second.failed && entry->second.image.getSurface() == nullptr)) {
        return Picture::waiting;
    }
    return entry->second.failed ? Picture::empty : Picture::shown;
}

Vantor::Image* PageThumbnails::imageOf(int page) {
    const auto entry = byPage.find(page);
    // Points into the map, so holdOnly invalidates it even for pages that stay.
    return entry != byPage.end() && entry->second.image.getSurface() != nullptr ? &entry->second.image : nullptr;
}

std::size_t PageThumbnails::heldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [page, thumbnail] : byPage) {
        bytes += pictureBytes(thumbnail.image);
    }
    return bytes;
}

std::size_t pictureBytes(const Vantor::Image& image) {
    if (image.getSurface() == nullptr) {
        return 0;
    }
    // Four bytes a pixel: 100 x 140 gives 56,000, or 112,000 with a texture.
    const std::size_t pixels = 4 * static_cast<std::size_t>(image.getWidth()) * static_cast<std::size_t>(image.getHeight());
    return image.getTexture() != nullptr ? 2 * pixels : pixels;
}

}  // namespace gui
