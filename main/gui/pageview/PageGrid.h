#pragma once

// The view of all pages: every page of the input as a picture, in rows that
// scroll, where the user marks the pages "Remove" is to take away. A marked
// page looks as a removed page of the strip does (PageFrameLook.h); a click
// marks or unmarks a page, Shift+click marks the pages from the one clicked
// last, the arrows move a focus ring (Shift extends the marks along), and
// Space marks or unmarks the focused page.
//
// Large documents: the layout is arithmetic (PageGridLayout.h), the marks
// are runs (engine/PageRuns.h), and pictures are asked of the previews only
// for the rows shown and a row above and two below them, as the user
// scrolls there; pages further away have no picture and cost nothing. A
// frame does work in the pages shown, never in the document's length.
//
// Memory: the window holds a picture for each page of the rows asked for
// (at most (visibleRows + 3) x columns pictures of BOX_WIDTH x BOX_HEIGHT
// units, in the display's pixels), the previews at most their memory limit
// (PreviewOptions::memoryLimit), and the marks one run each.

#include "AnimationWindow.h"
#include "Image.h"
#include "engine/PageRuns.h"
#include "gui/pageview/PageGridLayout.h"
#include "gui/pictures/PageThumbnails.h"
#include "preview/client/PagePreviews.h"

#include <cstdint>
#include <optional>

namespace gui {

class PageGrid {
public:
    // What the view is to show in a frame.
    struct Request {
        // 0: no document (or its count is not known): nothing is shown.
        int pageCount = 0;
        StripArea area;
        float pixelScale = 1.0f;
        // Changes when the previews start on another document.
        std::uint64_t document = 0;
    };
    enum class Move { left, right, up, down, pageUp, pageDown, home, end };

    bool isOpen() const { return open; }
    // Opens the view on these marks, the focus on the first marked page.
    // The marks are the window's (its form's): the view shows and edits
    // them, and keeps none of its own.
    void show(const engine::PageRuns& marks);
    // Closes it; the previews are no longer asked for anything.
    void hide(preview::PagePreviews& previews);

    // Once per frame while open, before draw: lays the rows out, asks the
    // previews for the pages it lacks, and takes their finished pictures.
    void update(const Request& request, preview::PagePreviews& previews);
    void draw(Vantor::AnimationWindow& window, const engine::PageRuns& marks);

    // What the user does, to `marks`; true when they changed.
    bool click(Vantor::Point point, bool shift, engine::PageRuns& marks);
    bool move(Move where, bool shift, engine::PageRuns& marks);
    bool toggleFocused(engine::PageRuns& marks);
    // Scrolls by whole rows (negative: up).
    void scrollRows(int rows);
    // Scrolls so that `page` is shown (from the next update), and moves the
    // focus there: a range typed into the fields is seen at once.
    void reveal(int page);

    const PageGridLayout& layout() const { return shown; }
    // The page with the focus, and whether its ring shows (once a key moved it).
    int focusedPage() const { return focus; }
    bool focusShown() const { return focusRingShown; }
    // What a page shows, as the strip tells it.
    using Picture = PageThumbnails::Picture;
    Picture pictureOf(int page) const;
    // The pages asked of the previews now (first..last; none when last < first).
    int firstWantedPage() const { return wantedFirst; }
    int lastWantedPage() const { return wantedLast; }
    // Pictures drawn in the last draw.
    int picturesDrawn() const { return lastPicturesDrawn; }

private:
    void askForShownPages(const Request& request, preview::PagePreviews& previews);
    void takeFinishedPictures(preview::PagePreviews& previews);
    void focusOn(int page);
    int toPixels(int units) const;

    bool open = false;
    // The page clicked or marked with Space last: Shift extends from it.
    int anchor = 1;
    int focus = 1;
    bool focusRingShown = false;
    int firstRow = 0;
    // Scroll to the focus in the next update (the rows across may change).
    bool revealFocus = true;
    PageGridLayout shown;
    float pixelScale = 1.0f;
    std::uint64_t document = 0;
    // The renderer counts other pages than the removal: no picture shows
    // (a number might name another page than the one pictured).
    bool countsDisagree = false;
    int wantedFirst = 1;
    int wantedLast = 0;
    preview::PreviewBox wantedBox;
    PageThumbnails thumbnails;
    int lastPicturesDrawn = 0;
};

}  // namespace gui
