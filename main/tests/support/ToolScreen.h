#pragma once

// The real page-removal program's window on the test's X screen: where its
// controls are, and their pixels read back from the screen.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tool {

// Screen positions of the tool's controls: the window sits at (50, 50) and
// every control is 100 x 30 at its own position in the window.
struct ScreenPoint {
    int x;
    int y;
};
constexpr ScreenPoint centreOfControlAt(int windowX, int windowY) {
    return {50 + windowX + 50, 50 + windowY + 15};
}
constexpr ScreenPoint INPUT_FILE_BUTTON = centreOfControlAt(30, 30);
constexpr ScreenPoint OUTPUT_FILE_BUTTON = centreOfControlAt(30, 80);
constexpr ScreenPoint REMOVE_BUTTON = centreOfControlAt(30, 180);
constexpr ScreenPoint START_PAGE_FIELD = centreOfControlAt(30, 130);
constexpr ScreenPoint END_PAGE_FIELD = centreOfControlAt(180, 130);

// A point of a button clear of its label, to read the button's colour at.
constexpr ScreenPoint colourPointOf(ScreenPoint button) {
    return {button.x - 40, button.y - 8};
}

// The colours of a button: idle, with the pointer over it, held down.
constexpr std::uint32_t BUTTON_IDLE = 0x323232;
constexpr std::uint32_t BUTTON_HOVERED = 0x282828;
constexpr std::uint32_t BUTTON_HELD = 0x232323;

// A connection to the test's X display, closed when the object goes.
class XConnection {
public:
    XConnection() : display(XOpenDisplay(nullptr)) {}
    ~XConnection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* get() const { return display; }

private:
    Display* display;
};

// The pixels of a screen rectangle, row by row, each 0xRRGGBB.
inline std::vector<std::uint32_t> screenRegion(int left, int top, int width, int height) {
    std::vector<std::uint32_t> pixels;
    XConnection x11;
    if (x11.get() == nullptr) {
        ADD_FAILURE() << "cannot connect to the X display";
        return pixels;
    }
    XImage* image = XGetImage(x11.get(), DefaultRootWindow(x11.get()), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);  // a macro: no function to hand to a smart pointer
    return pixels;
}

// The colour of a button, 0xRRGGBB, read at colourPointOf(button); 0 when
// the screen cannot be read.
inline std::uint32_t buttonColour(ScreenPoint button) {
    const ScreenPoint probe = colourPointOf(button);
    const std::vector<std::uint32_t> pixel = screenRegion(probe.x, probe.y, 1, 1);
    return pixel.empty() ? 0 : pixel.front();
}

// A button shows itself disabled (as all are while a removal works): drawn,
// but neither idle, hovered nor held.
inline bool looksDisabled(ScreenPoint button) {
    const std::uint32_t colour = buttonColour(button);
    return colour != 0 && colour != BUTTON_IDLE && colour != BUTTON_HOVERED && colour != BUTTON_HELD;
}

inline bool looksEnabled(ScreenPoint button) {
    const std::uint32_t colour = buttonColour(button);
    return colour == BUTTON_IDLE || colour == BUTTON_HOVERED;
}

// How many pixels of a screen rectangle are dark (text, not background).
inline int darkPixelsIn(int left, int top, int width, int height) {
    int dark = 0;
    for (const std::uint32_t pixel : screenRegion(left, top, width, height)) {
        if (((pixel >> 16) & 0xFF) < 128 && ((pixel >> 8) & 0xFF) < 128 && (pixel & 0xFF) < 128) {
            ++dark;
        }
    }
    return dark;
}

// The dark pixels of the row where the tool shows a chosen path (or the
// line beside "Remove"): right of its button, to the window's right edge.
inline int darkPixelsOfPathRow(int windowY) {
    return darkPixelsIn(50 + 180, 50 + windowY, 500 - 180, 30);
}
constexpr int INPUT_PATH_ROW = 30;
constexpr int OUTPUT_PATH_ROW = 80;
// The line beside "Remove" that tells what it will do.
constexpr int REMOVAL_PREVIEW_ROW = 180;

// The pixels of a field of the tool, where its text and cursor show.
inline std::vector<std::uint32_t> fieldPixels(ScreenPoint field) {
    return screenRegion(field.x - 50, field.y - 15, 100, 30);
}

}  // namespace tool
