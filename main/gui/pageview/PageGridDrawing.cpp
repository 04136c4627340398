// How the view of all pages shows: each page shown in its frame, its
// picture fitted into its box (or the waiting or empty page), its number
// under it, and the ring around the focused page.
#include "gui/pageview/PageGrid.h"

#include "Color.h"
#include "Font.h"
#include "TextBounds.h"
#include "gui/pictures/PageFrameLook.h"

#include <string>

namespace gui {

namespace {

using Vantor::Color;
using namespace page_look;

constexpr Color FOCUS_RING(30, 110, 230, 255);
constexpr int FOCUS_RING_WIDTH = 2;
// Between the focus ring and the widest frame.
constexpr int FOCUS_RING_GAP = 1;
constexpr std::uint32_t NUMBER_SIZE = 15;

// A frame of `width` around a box, as four bars (its inside stays as it is).
void drawFrame(Vantor::AnimationWindow& window, const Vantor::ImagePlacement& inside, int width, Color color) {
    const Vantor::Point corner{inside.topLeft.x - width, inside.topLeft.y - width};
    const int outerWidth = inside.width + 2 * width;
    window.draw_rectangle(corner, outerWidth, width, color);
    window.draw_rectangle({corner.x, inside.topLeft.y + inside.height}, outerWidth, width, color);
    window.draw_rectangle({corner.x, inside.topLeft.y}, width, inside.height, color);
    window.draw_rectangle({inside.topLeft.x + inside.width, inside.topLeft.y}, width, inside.height, color);
}


}  // namespace

void PageGrid::draw(Vantor::AnimationWindow& window, const engine::PageRuns& marked) {
    lastPicturesDrawn = 0;
    if (!open || shown.pageCount == 0) {
        return;
    }
    const int last = shown.lastShownPage();
    for (int page = shown.firstShownPage(); page <= last; ++page) {
        const StripSlot box = shown.boxOf(page);
        Vantor::Image* const picture = countsDisagree ? nullptr : thumbnails.imageOf(page);
        const Vantor::ImagePlacement placed =
            picture != nullptr ? Vantor::fitIntoBox(picture->getWidth(), picture->getHeight(), {box.left, box.top},
                                                    box.width, box.height)
                               : Vantor::ImagePlacement{{box.left, box.top}, box.width, box.height};
        const bool removed = marked.contains(page);
        drawFrame(window, placed, removed ? REMOVED_FRAME_WIDTH : KEPT_FRAME_WIDTH,
                  removed ? REMOVED_FRAME : KEPT_FRAME);
        if (picture != nullptr) {
            window.draw_image(placed.topLeft, *picture, placed.width, placed.height);
            ++lastPicturesDrawn;
        } else {
            window.draw_rectangle(placed.topLeft, placed.width, placed.height,
                                  pictureOf(page) == Picture::empty ? EMPTY_PAGE : WAITING_FILL);
        }
        // The number centred under the box, its top just below the widest frame.
        const std::string number = std::to_string(page);
        const Vantor::TextBounds numberBounds = window.measure_text(number, NUMBER_SIZE, Vantor::Font::arial);
        window.draw_text({box.left + box.width / 2 - numberBounds.left - numberBounds.width / 2,
                          box.top + box.height + REMOVED_FRAME_WIDTH},
                         number, removed ? REMOVED_NUMBER : KEPT_TEXT, NUMBER_SIZE, Vantor::Font::arial);
        if (focusRingShown && page == focus) {
            const int outside = REMOVED_FRAME_WIDTH + FOCUS_RING_GAP;
            drawFrame(window,
                      {{placed.topLeft.x - outside, placed.topLeft.y - outside}, placed.width + 2 * outside,
                       placed.height + 2 * outside},
                      FOCUS_RING_WIDTH, FOCUS_RING);
        }
    }
}

}  // namespace gui
