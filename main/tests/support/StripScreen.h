#pragma once

// Reads the strip below "Remove" back from the screen: where each page's box
// lies (the layout the window uses), and whether the box shows the page in
// its colour, framed as removed or as kept, or an empty page. For documents
// whose pages are each filled with one colour.

#include "gui/strip/RemovalStripLayout.h"
#include "tests/support/ToolScreen.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Vantor {
struct ImagePlacement;
}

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
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 4);

// A page's colour as it shows under the kept pages' veil.
std::uint32_t veiled(std::uint32_t colour);

std::string hex(std::uint32_t colour);

// The window's pixels, read from the screen at once.
class WindowShot {
public:
    WindowShot(tool::ScreenPoint windowCorner, int width, int height);

    // 0xRRGGBB at a point of the window; 0x1000000 outside it.
    std::uint32_t at(int x, int y) const;

    // How many pixels of a rectangle of the window are dark or red (text).
    int inkIn(int left, int top, int w, int h) const;
    // The middle, in window pixels, of the columns of a rectangle that hold
    // such pixels, as of a text written there; -1 when there are none.
    double inkMiddle(int left, int top, int w, int h) const;

    // Whether every pixel of a rectangle is white (the window's background).
    bool blank(int left, int top, int w, int h) const;

private:
    tool::ScreenPoint corner;
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

// Where a page of pageWidth x pageHeight points shows in its slot's box.
Vantor::ImagePlacement placementIn(const gui::StripSlot& slot, int pageWidth = 200, int pageHeight = 300);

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
SlotSeen look(const WindowShot& shot, const gui::StripSlot& slot, int pageWidth = 200, int pageHeight = 300);

std::ostream& operator<<(std::ostream& out, const SlotSeen& seen);

// The box shows the page in `colour` (veiled when kept), in the frame of its
// kind, with its number under it.
bool showsPage(const SlotSeen& seen, const gui::StripSlot& slot, std::uint32_t colour);

// The box shows an empty page (no picture), framed, with its number. The
// frame of an empty page surrounds the whole box.
bool showsEmptyPage(const WindowShot& shot, const gui::StripSlot& slot);

}  // namespace strip_screen
