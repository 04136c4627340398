#pragma once

// Reads the strip below "Remove" back from the screen: where each page's box
// lies (the layout the window uses), and whether the box shows the page in
// its colour, framed as removed or as kept, or an empty page. For documents
// whose pages are each filled with one colour.

#include "Image.h"
#include "gui/RemovalStripLayout.h"
#include "tests/support/ToolScreen.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace strip_screen {

// The strip's colours (RemovalStrip.cpp).
constexpr std::uint32_t REMOVED_FRAME = 0xCC0000;
constexpr std::uint32_t KEPT_FRAME = 0x969696;
constexpr std::uint32_t EMPTY_PAGE = 0xFFFFFF;
constexpr std::uint32_t WAITING_FILL = 0xE2E2E2;
// A kept page lies under a white veil of this opacity (of 255).
constexpr int KEPT_VEIL_ALPHA = 150;

inline int red(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 16) & 0xFF);
}
inline int green(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 8) & 0xFF);
}
inline int blue(std::uint32_t rgb) {
    return static_cast<int>(rgb & 0xFF);
}
inline std::uint32_t rgb(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

// Within a few steps in every channel: what blending and rendering leave of a colour.
inline bool near(std::uint32_t a, std::uint32_t b, int tolerance = 4) {
    return std::abs(red(a) - red(b)) <= tolerance && std::abs(green(a) - green(b)) <= tolerance &&
           std::abs(blue(a) - blue(b)) <= tolerance;
}

// A page's colour as it shows under the kept pages' veil.
inline std::uint32_t veiled(std::uint32_t colour) {
    const auto blend = [](int channel) { return (channel * (255 - KEPT_VEIL_ALPHA) + 255 * KEPT_VEIL_ALPHA) / 255; };
    return rgb(blend(red(colour)), blend(green(colour)), blend(blue(colour)));
}

inline std::string hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", colour);
    return text;
}

// The window's pixels, read from the screen at once.
class WindowShot {
public:
    WindowShot(tool::ScreenPoint windowCorner, int width, int height)
        : corner(windowCorner), width(width), height(height),
          pixels(tool::screenRegion(windowCorner.x, windowCorner.y, width, height)) {}

    // 0xRRGGBB at a point of the window; 0x1000000 outside it.
    std::uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) {
            return 0x1000000;
        }
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }

    // How many pixels of a rectangle of the window are dark or red (text).
    int inkIn(int left, int top, int w, int h) const {
        int ink = 0;
        for (int y = top; y < top + h; ++y) {
            for (int x = left; x < left + w; ++x) {
                const std::uint32_t pixel = at(x, y);
                ink += pixel <= 0xFFFFFF && green(pixel) < 140 && blue(pixel) < 140 ? 1 : 0;
            }
        }
        return ink;
    }

    // Whether every pixel of a rectangle is white (the window's background).
    bool blank(int left, int top, int w, int h) const {
        for (int y = top; y < top + h; ++y) {
            for (int x = left; x < left + w; ++x) {
                if (at(x, y) != 0xFFFFFF) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    tool::ScreenPoint corner;
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

// Where a page of pageWidth x pageHeight points shows in its slot's box.
inline Vantor::ImagePlacement placementIn(const gui::StripSlot& slot, int pageWidth = 200, int pageHeight = 300) {
    return Vantor::fitIntoBox(pageWidth, pageHeight, {slot.left, slot.top}, slot.width, slot.height);
}

// What a page's box shows, read at its picture's centre (above it for a kept
// page, where "kept" is written), at its frame, and under the box where the
// number goes.
struct SlotSeen {
    std::uint32_t picture = 0;
    std::uint32_t frame = 0;
    int numberInk = 0;
};

// The frame is read as the first pixel left of the picture, going out from
// its middle: the renderer may make a picture a pixel narrower than the
// page's proportions give, and so place it a pixel further right.
inline SlotSeen look(const WindowShot& shot, const gui::StripSlot& slot, int pageWidth = 200, int pageHeight = 300) {
    const Vantor::ImagePlacement placed = placementIn(slot, pageWidth, pageHeight);
    const int x = placed.topLeft.x + placed.width / 2;
    const int y = slot.kind == gui::StripSlot::Kind::kept ? placed.topLeft.y + placed.height / 5
                                                     : placed.topLeft.y + placed.height / 2;
    const std::uint32_t picture = shot.at(x, y);
    int frameX = x;
    while (frameX > slot.left - 4 && near(shot.at(frameX, y), picture, 8)) {
        --frameX;
    }
    return {picture, shot.at(frameX, y),
            shot.inkIn(slot.left, slot.top + slot.height + 2, slot.width, gui::strip::LABEL_HEIGHT - 2)};
}

inline std::ostream& operator<<(std::ostream& out, const SlotSeen& seen) {
    return out << "picture " << hex(seen.picture) << ", frame " << hex(seen.frame) << ", number ink "
               << seen.numberInk;
}

// The box shows the page in `colour` (veiled when kept), in the frame of its
// kind, with its number under it.
inline bool showsPage(const SlotSeen& seen, const gui::StripSlot& slot, std::uint32_t colour) {
    const bool kept = slot.kind == gui::StripSlot::Kind::kept;
    return near(seen.picture, kept ? veiled(colour) : colour) && near(seen.frame, kept ? KEPT_FRAME : REMOVED_FRAME) &&
           seen.numberInk > 5;
}

// The box shows an empty page (no picture), framed, with its number. The
// frame of an empty page surrounds the whole box.
inline bool showsEmptyPage(const WindowShot& shot, const gui::StripSlot& slot) {
    const bool kept = slot.kind == gui::StripSlot::Kind::kept;
    const std::uint32_t paper = kept ? veiled(EMPTY_PAGE) : EMPTY_PAGE;
    return near(shot.at(slot.left + slot.width / 2, slot.top + slot.height / 5), paper) &&
           near(shot.at(slot.left + slot.width / 2, slot.top + slot.height * 4 / 5), paper) &&
           near(shot.at(slot.left - 1, slot.top + slot.height / 2), kept ? KEPT_FRAME : REMOVED_FRAME) &&
           shot.inkIn(slot.left, slot.top + slot.height + 2, slot.width, gui::strip::LABEL_HEIGHT - 2) > 5;
}

}  // namespace strip_screen
