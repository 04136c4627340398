// How the strip shows: its row put together into one picture, the numbers
// and "kept" written over it, and the page under the pointer shown large.
#include "gui/strip/RemovalStrip.h"

#include "Color.h"
#include "Font.h"
#include "TextBounds.h"
#include "gui/pictures/PageFrameLook.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gui {

namespace {

using Vantor::Color;
using Vantor::ImagePlacement;
using Vantor::Point;

// Removed pages: framed in red, their number in red; kept pages: a thin grey
// frame, the picture under a white veil, and "kept" (PageFrameLook.h).
using namespace page_look;
constexpr Color KEPT_VEIL(255, 255, 255, 150);
constexpr Color LEFT_OUT_TEXT(64, 64, 64, 255);
// Behind the enlarged page, over the rest of the window.
constexpr Color ENLARGED_BACKDROP(0, 0, 0, 160);
constexpr int ENLARGED_REMOVED_FRAME_WIDTH = 4;
constexpr int ENLARGED_KEPT_FRAME_WIDTH = 2;

constexpr std::uint32_t NUMBER_SIZE = 18;
constexpr std::uint32_t KEPT_SIZE = 18;
constexpr std::uint32_t ELLIPSIS_SIZE = 30;
constexpr std::uint32_t LEFT_OUT_SIZE = 16;

// Draws text centred across `centreX`, its top at `top`.
void drawCentredText(Vantor::AnimationWindow& window, int centreX, int top, const std::string& text, Color color,
                     std::uint32_t size) {
    const Vantor::TextBounds bounds = window.measure_text(text, size, Vantor::Font::arial);
    window.draw_text({centreX - bounds.left - bounds.width / 2, top}, text, color, size, Vantor::Font::arial);
}

// A frame of `width` pixels around `inside`, as four bars, into a picture.
void frameAround(Vantor::Image& picture, const ImagePlacement& inside, int width, Color color) {
    const Point corner{inside.topLeft.x - width, inside.topLeft.y - width};
    const int outerWidth = inside.width + 2 * width;
    picture.fillRectangle(corner, outerWidth, width, color);
    picture.fillRectangle({corner.x, inside.topLeft.y + inside.height}, outerWidth, width, color);
    picture.fillRectangle({corner.x, inside.topLeft.y}, width, inside.height, color);
    picture.fillRectangle({inside.topLeft.x + inside.width, inside.topLeft.y}, width, inside.height, color);
}

// The same, drawn into the window.
void drawFrameAround(Vantor::AnimationWindow& window, const ImagePlacement& inside, int width, Color color) {
    window.draw_rectangle({inside.topLeft.x - width, inside.topLeft.y - width}, inside.width + 2 * width,
                          inside.height + 2 * width, color);
}

}  // namespace

void RemovalStrip::draw(Vantor::AnimationWindow& window) {
    lastPicturesDrawn = 0;
    if (!countKnown || layout.empty()) {
        return;
    }
    if (rowIsStale) {
        composeRow();
    }
    // The pages, their frames and veils: one picture, drawn in one go.
    window.draw_image(rowCorner, rowPicture, rowSize.x, rowSize.y);
    lastPicturesDrawn = rowPicturesShown;
    for (std::size_t index = 0; index < layout.slots.size(); ++index) {
        const StripSlot& slot = layout.slots[index];
        if (slot.kind == StripSlot::Kind::leftOut) {
            drawLeftOut(window, slot);
        } else {
            drawPageLabels(window, slot, rowPlacements[index]);
        }
    }
    if (hoveredPage) {
        window.draw_over_gui([this, &window] { drawEnlarged(window); });
    }
}

void RemovalStrip::composeRow() {
    rowIsStale = false;
    rowPlacements.assign(layout.slots.size(), ImagePlacement());
    rowPicturesShown = 0;
    // Room for the widest frame around the boxes.
    const StripSlot& first = layout.slots.front();
    const StripSlot& last = layout.slots.back();
    rowCorner = {first.left - REMOVED_FRAME_WIDTH, first.top - REMOVED_FRAME_WIDTH};
    rowSize = {last.left + last.width - first.left + 2 * REMOVED_FRAME_WIDTH,
               layout.boxHeight + 2 * REMOVED_FRAME_WIDTH};
    // In the display's pixels, drawn at the row's size in the window's units.
    const int width = toPixels(rowSize.x);
    const int height = toPixels(rowSize.y);
    // Transparent where nothing is; same size as before: the texture stays.
    rowPicture.setArgbPixels(std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0), width, height);
    for (std::size_t index = 0; index < layout.slots.size(); ++index) {
        const StripSlot& slot = layout.slots[index];
        if (slot.kind != StripSlot::Kind::leftOut) {
            rowPlacements[index] = composePage(slot);
        }
    }
}

ImagePlacement RemovalStrip::composePage(const StripSlot& slot) {
    Vantor::Image* const picture = countsDisagree ? nullptr : thumbnails.imageOf(slot.page);
    const bool hasPicture = picture != nullptr;
    // The slot in the row picture's own pixels, where the picture is fitted
    // (its own size when it was rendered for this box).
    const ImagePlacement slotInRow = {
        {toPixels(slot.left - rowCorner.x), toPixels(slot.top - rowCorner.y)}, toPixels(slot.width),
        toPixels(slot.height)};
    const ImagePlacement inRow =
        hasPicture ? Vantor::fitIntoBox(picture->getWidth(), picture->getHeight(), slotInRow.topLeft,
                                        slotInRow.width, slotInRow.height)
                   : slotInRow;
    // The same in the window's units.
    const auto toUnits = [this](int pixels) {
        return pixelScale == 1.0f ? pixels : static_cast<int>(std::lround(pixels / pixelScale));
    };
    const ImagePlacement placed{{rowCorner.x + toUnits(inRow.topLeft.x), rowCorner.y + toUnits(inRow.topLeft.y)},
                                toUnits(inRow.width),
                                toUnits(inRow.height)};
    const bool removed = slot.kind == StripSlot::Kind::removed;
    frameAround(rowPicture, inRow, toPixels(removed ? REMOVED_FRAME_WIDTH : KEPT_FRAME_WIDTH),
                removed ? REMOVED_FRAME : KEPT_FRAME);
    if (hasPicture) {
        // A picture of the box's size goes in as it is; one made for another
        // box (until that box's comes) is scaled smoothly.
        const bool ownSize = inRow.width == picture->getWidth() && inRow.height == picture->getHeight();
        rowPicture.paste(*picture, inRow.topLeft, inRow.width, inRow.height,
                         ownSize ? Vantor::ImageScaling::nearest : Vantor::ImageScaling::smooth);
        ++rowPicturesShown;
    } else {
        rowPicture.fillRectangle(inRow.topLeft, inRow.width, inRow.height,
                                 pictureOf(slot.page) == Picture::empty ? EMPTY_PAGE : WAITING_FILL);
    }
    if (!removed) {
        rowPicture.fillRectangle(inRow.topLeft, inRow.width, inRow.height, KEPT_VEIL);
    }
    return placed;
}

void RemovalStrip::drawPageLabels(Vantor::AnimationWindow& window, const StripSlot& slot,
                                  const ImagePlacement& placed) {
    const int centreX = slot.left + slot.width / 2;
    const int numberTop = slot.top + slot.height + REMOVED_FRAME_WIDTH;
    if (slot.kind == StripSlot::Kind::removed) {
        drawCentredText(window, centreX, numberTop, std::to_string(slot.page), REMOVED_NUMBER, NUMBER_SIZE);
    } else {
        drawCentredText(window, centreX, placed.topLeft.y + placed.height / 2 - static_cast<int>(KEPT_SIZE) / 2 - 2,
                        "kept", KEPT_TEXT, KEPT_SIZE);
        drawCentredText(window, centreX, numberTop, std::to_string(slot.page), KEPT_TEXT, NUMBER_SIZE);
    }
}

void RemovalStrip::drawLeftOut(Vantor::AnimationWindow& window, const StripSlot& slot) {
    const int centreX = slot.left + slot.width / 2;
    const int middle = slot.top + slot.height / 2;
    drawCentredText(window, centreX, middle - static_cast<int>(ELLIPSIS_SIZE), "\u2026", LEFT_OUT_TEXT,
                    ELLIPSIS_SIZE);
    drawCentredText(window, centreX, middle + 2, std::to_string(slot.pagesLeftOut) + " more", LEFT_OUT_TEXT,
                    LEFT_OUT_SIZE);
}

void RemovalStrip::drawEnlarged(Vantor::AnimationWindow& window) {
    const StripSlot* slot = nullptr;
    for (const StripSlot& candidate : layout.slots) {
        if (candidate.kind != StripSlot::Kind::leftOut && candidate.page == hoveredPage) {
            slot = &candidate;
        }
    }
    if (slot == nullptr) {
        return;
    }
    const Point size = window.getWindowDimensions();
    window.draw_rectangle({0, 0}, size.x, size.y, ENLARGED_BACKDROP);
    // Its own large picture once it came; until then the thumbnail, scaled
    // up; without either, an empty page of the row's shape.
    Vantor::Image* picture = countsDisagree                          ? nullptr
                             : enlargedImage.getSurface() != nullptr ? &enlargedImage
                                                                     : thumbnails.imageOf(*hoveredPage);
    const Point boxCorner{ENLARGED_MARGIN, ENLARGED_MARGIN};
    const int boxWidth = size.x - 2 * ENLARGED_MARGIN;
    const int boxHeight = size.y - 2 * ENLARGED_MARGIN;
    const ImagePlacement placed =
        picture != nullptr ? Vantor::fitIntoBox(picture->getWidth(), picture->getHeight(), boxCorner, boxWidth, boxHeight)
                           : Vantor::fitIntoBox(slot->width, slot->height, boxCorner, boxWidth, boxHeight);
    const bool removed = slot->kind == StripSlot::Kind::removed;
    drawFrameAround(window, placed, removed ? ENLARGED_REMOVED_FRAME_WIDTH : ENLARGED_KEPT_FRAME_WIDTH,
                    removed ? REMOVED_FRAME : KEPT_FRAME);
    window.draw_rectangle(placed.topLeft, placed.width, placed.height, EMPTY_PAGE);
    if (picture != nullptr) {
        // Smooth where it is drawn at another size than its own (the
        // thumbnail standing in, or a picture for a window since resized).
        const bool ownSize =
            toPixels(placed.width) == picture->getWidth() && toPixels(placed.height) == picture->getHeight();
        picture->setScaling(ownSize ? Vantor::ImageScaling::nearest : Vantor::ImageScaling::smooth);
        window.draw_image_fitted(boxCorner, *picture, boxWidth, boxHeight);
    }
}

}  // namespace gui
