#pragma once

// The strip below "Remove": thumbnails of the pages "Remove" would take
// away, each framed in red with its number under it, between the kept page
// on each side, dimmed, framed in grey and marked "kept". Resting the
// pointer on a thumbnail shows its page as large as the window allows, over
// everything, until the pointer leaves the thumbnail.
//
// The pictures come from the page previews (PagePreviews.h), rendered in a
// worker process: the frame loop only takes finished pictures. It puts the
// row together into one picture when a page's picture arrives or the row
// changes, and uploads that to its texture then; frames in between draw that
// one texture and the numbers. A page without a picture (one that failed to
// render, in whatever way) shows as an empty page in its frame, with its
// number; nothing the previews do ever reaches the user as an error, and
// nothing they do changes what "Remove" does. Where the renderer counts
// other pages than the removal (a damaged page tree that the two libraries
// repair differently), no page shows a picture, as its number might name
// another page than the one pictured.
//
// Memory: the window holds the pixels of a picture for each page of the row
// (at most strip::MAX_PAGES_ACROSS boxes of at most
// strip::boxWidthFor(MAX_BOX_HEIGHT) x MAX_BOX_HEIGHT pixels), the row
// picture (pixels and texture, at most the strip's area of the window) and
// the enlarged page's picture (pixels and texture, at most half the
// previews' memory limit); the previews hold at most
// PreviewOptions::memoryLimit more.

#include "AnimationWindow.h"
#include "Image.h"
#include "gui/pictures/PageThumbnails.h"
#include "gui/strip/RemovalStripLayout.h"
#include "preview/client/PagePreviews.h"
#include "system/Secret.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace gui {

// What the strip is to show in a frame.
struct RemovalStripRequest {
    enum class Count {
        none,     // no input, or one whose page count cannot be read: nothing
        reading,  // the count is on its way: nothing yet, but the first
                  // page the row will most likely show is rendered already
        known,    // pageCount holds it
    };
    Count count = Count::none;
    int pageCount = 0;
    int startPage = 0;
    int endPage = 0;
    // Where the strip goes, and the window's size (the enlarged page's room).
    StripArea area;
    Vantor::Point windowSize;
    // The pointer, when it is over the window.
    std::optional<Vantor::Point> pointer;
    // How many of the display's pixels one unit of the window's layout takes
    // (AnimationWindow::display_scale): pictures are rendered and put
    // together at that many pixels a unit, so that they stay sharp.
    float pixelScale = 1.0f;
};

class RemovalStrip {
public:
    // Between the enlarged page and the window's edges.
    static constexpr int ENLARGED_MARGIN = 12;

    // Starts the previews' worker at once, so that no process start lies on
    // the way to the first thumbnail.
    explicit RemovalStrip(preview::PreviewOptions options);

    // The document the thumbnails show, opened with `password` (may be
    // empty). Starts afresh (no picture of before is kept) when the path,
    // the password or the file itself (its size or time of change) differ
    // from what it showed; otherwise keeps what it has.
    void showDocument(const std::filesystem::path& file, const sys::Secret& password);
    void forgetDocument();

    // Once per frame, before draw: lays the row out again when the range,
    // the page count or the area changed, asks for the pages it lacks, takes
    // the pictures finished since the last frame and follows the pointer.
    void update(const RemovalStripRequest& request);
    // Draws the row (and the enlarged page, over the GUI) into the frame.
    void draw(Vantor::AnimationWindow& window);

    // What a page of the row shows.
    using Picture = PageThumbnails::Picture;
    Picture pictureOf(int page) const;
    // The row on screen; empty when nothing is shown.
    const StripLayout& shownLayout() const;
    // The page shown large, if any.
    std::optional<int> enlargedPage() const { return hoveredPage; }
    // Whether the enlarged page shows its own large picture yet (before,
    // its thumbnail stands in, scaled up).
    bool enlargedPictureArrived() const;
    // Thumbnails drawn with their picture in the last draw.
    int picturesDrawn() const { return lastPicturesDrawn; }
    // The bytes of the pictures the window holds (pixels and textures).
    std::size_t heldPictureBytes() const;
    // The previews' own, for the memory bound.
    const preview::PagePreviews& previewService() const { return previews; }
    // The previews, for the view of all pages to use while it is open, so
    // that one worker and one cache serve both: the strip forgets what it
    // asked for (and the page shown large), and asks again in its next
    // update, from the cache where it can.
    preview::PagePreviews& lendPreviews();
    // Changes whenever the strip starts afresh on another document.
    std::uint64_t documentGeneration() const { return generation; }

private:
    struct DocumentIdentity {
        std::filesystem::path path;
        sys::Secret password;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed;
    };

    // The request, with the renderer's page count standing in for the
    // removal's while that is still read, where it cannot change the row.
    RemovalStripRequest withRendererCount(const RemovalStripRequest& request) const;
    // Compares the renderer's page count with the removal's, once both
    // are known.
    void compareCounts();
    void layOut(const RemovalStripRequest& request);
    void followPointer(const RemovalStripRequest& request);
    void takeFinishedPictures();
    void dropPictures();

    // Puts the row's pages, frames and veils together into rowPicture, as
    // it is to be drawn; a page's part of it, returning where its picture
    // went (in window pixels).
    void composeRow();
    Vantor::ImagePlacement composePage(const StripSlot& slot);
    // A length in the window's units, in the display's pixels.
    int toPixels(int units) const;
    // The page's number under it, and "kept" on a kept one.
    void drawPageLabels(Vantor::AnimationWindow& window, const StripSlot& slot, const Vantor::ImagePlacement& placed);
    void drawLeftOut(Vantor::AnimationWindow& window, const StripSlot& slot);
    void drawEnlarged(Vantor::AnimationWindow& window);

    preview::PagePreviews previews;
    std::optional<DocumentIdentity> document;
    std::uint64_t generation = 0;

    // The inputs the layout was made for.
    bool countKnown = false;
    int knownCount = 0;
    // The renderer's page count differs from the removal's: the two read a
    // damaged page tree differently, and a picture might show another page
    // than the one its number names. No picture is shown then.
    bool countsDisagree = false;
    // The count the renderer's was compared with, once it had one; 0 before.
    int comparedCount = 0;
    std::optional<int> laidOutCount;
    int laidOutStart = 0;
    int laidOutEnd = 0;
    StripArea laidOutArea;
    bool laidOut = false;
    StripLayout layout;
    // What was last asked of the previews for the row.
    std::vector<int> wantedPages;
    preview::PreviewBox wantedBox;
    // The pictures of the row's pages, by page.
    PageThumbnails thumbnails;
    // The row as the frames draw it: one picture of every page with its
    // frame (and a kept page's veil), made again only when the row or a
    // picture changes, so that a frame draws one texture, not one a page.
    Vantor::Image rowPicture;
    Vantor::Point rowCorner;
    // The row's size in the window's units; rowPicture has it in pixels.
    Vantor::Point rowSize;
    // The display's pixels a unit of the window's layout, as last asked.
    float pixelScale = 1.0f;
    bool rowIsStale = true;
    // Where each slot's page went (window pixels), and how many pages had
    // their picture.
    std::vector<Vantor::ImagePlacement> rowPlacements;
    int rowPicturesShown = 0;

    std::optional<int> hoveredPage;
    preview::PreviewBox enlargedBox;
    // The hovered page's own large picture, once it came; empty when it
    // has none (its thumbnail, scaled up, or an empty page shows instead).
    Vantor::Image enlargedImage;

    int lastPicturesDrawn = 0;
};

}  // namespace gui
