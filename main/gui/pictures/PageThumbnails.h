#pragma once

// The small pictures of pages that a view of them holds, by page number: the
// strip's row keeps one set, the view of all pages another. A page held has
// its picture, a rendering that failed (shown as an empty page), or neither
// yet; a page not held has nothing.

#include "Image.h"
#include "preview/client/PagePreviews.h"

#include <cstddef>
#include <map>
#include <vector>

namespace gui {

class PageThumbnails {
public:
    // What a page shows.
    enum class Picture { waiting, shown, empty };

    // Holds these pages: the pictures of the others go, those of the pages
    // that stay are kept (until theirs come for a new box, they stand in).
    void holdOnly(const std::vector<int>& pages);
    void clear() { byPage.clear(); }

    // Takes a finished thumbnail of a page held; true when taken. One made
    // for another box than the one wanted now (`forWantedBox` false), which
    // was on its way when the box changed, stands in only while the page has
    // nothing: it never replaces what came.
    bool take(const preview::FinishedPreview& finished, bool forWantedBox);

    Picture pictureOf(int page) const;
    // The page's picture; nullptr when it has none.
    Vantor::Image* imageOf(int page);
    // The bytes of the pictures held (pixels and textures).
    std::size_t heldBytes() const;

private:
    struct Thumbnail {
        Vantor::Image image;  // empty until a picture came
        bool failed = false;  // no picture will come
    };
    std::map<int, Thumbnail> byPage;
};

// The pixels an image holds, and its texture's, if it has one.
std::size_t pictureBytes(const Vantor::Image& image);

}  // namespace gui
