/*
 * Reads the tool's controls back from the X screen, as pixel values that tests compare or count.
 * Each reading goes through screenRegion, which opens its own connection and copies a rectangle,
 * so two calls may see different frames of the tool. A failed reading gives an empty vector, which
 * buttonColour turns into 0.
 */
#include "tests/support/ToolScreen.h"

// GoogleTest before Xlib, whose macros (None, Bool, ...) would replace its names.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tool {

XConnection::XConnection() : display(XOpenDisplay(nullptr)) {}

XConnection::~XConnection() {
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

std::vector<std::uint32_t> screenRegion(int left, int top, int width, int height) {
    std::vector<std::uint32_t> pixels;
    XConnection x11;
    if (x11.get() == nullptr) {
        ADD_FAILURE() << "cannot connect to the X display";
        return pixels;
    }
    // Reading the root window gives what is visible on the screen, so a dialog lying over the tool
    // is read in its place.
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

std::uint32_t buttonColour(ScreenPoint button) {
    const ScreenPoint probe = colourPointOf(button);
    const std::vector<std::uint32_t> pixel = screenRegion(probe.x, probe.y, 1, 1);
    return pixel.empty() ? 0 : pixel.front();
}

bool looksDisabled(ScreenPoint button) {
    const std::uint32_t colour = buttonColour(button);
    // 0 may mean a failed reading, so it is no proof of a disabled button. A held button or a 0
    // makes both this and looksEnabled false: the two are not opposites.
    return colour != 0 && colour != BUTTON_IDLE && colour != BUTTON_HOVERED && colour != BUTTON_HELD;
}

bool looksEnabled(ScreenPoint button) {
    const std::uint32_t colour = buttonColour(button);
    return colour == BUTTON_IDLE || colour == BUTTON_HOVERED;
}

int darkPixelsIn(int left, int top, int width, int height) {
    int dark = 0;
    for (const std::uint32_t pixel : screenRegion(left, top, width, height)) {
        if (((pixel >> 16) & 0xFF) < 128 && ((pixel >> 8) & 0xFF) < 128 && (pixel & 0xFF) < 128) {
            ++dark;
        }
    }
    return dark;
}

int darkPixelsOfPathRow(int windowY) {
    // For windowY 30 this is the rectangle from (230, 80), 320 wide, ending at x = 550.
    return darkPixelsIn(50 + 180, 50 + windowY, 500 - 180, 30);
}

std::vector<std::uint32_t> fieldPixels(ScreenPoint field) {
    return screenRegion(field.x - 50, field.y - 15, 100, 30);
}

}  // namespace tool
