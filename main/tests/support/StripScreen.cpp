/*
 * Takes the pixels of a window once and judges strip boxes from that copy, so the checks on one
 * shot all see the same moment. look() samples a box's picture, frame and number into a SlotSeen,
 * which showsPage() compares with the expected colours and operator<< prints for a failure
 * message. showsEmptyPage() reads the shot directly, having no picture whose edge must be found.
 */
#include "tests/support/StripScreen.h"

#include "Image.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace strip_screen {

// Compares the three colour channels and ignores higher bits, so the value at() gives outside the
// window counts as black here.
bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    return std::abs(red(a) - red(b)) <= tolerance && std::abs(green(a) - green(b)) <= tolerance &&
           std::abs(blue(a) - blue(b)) <= tolerance;
}

// Mixes each channel with white, 150 parts of 255: #CC0000 becomes #EA9696, as (204 * 105 + 255 *
// 150) / 255 = 234 and 0 gives 150.
std::uint32_t veiled(std::uint32_t colour) {
    const auto blend = [](int channel) { return (channel * (255 - KEPT_VEIL_ALPHA) + 255 * KEPT_VEIL_ALPHA) / 255; };
    return rgb(blend(red(colour)), blend(green(colour)), blend(blue(colour)));
}

std::string hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", colour);
    return text;
}

WindowShot::WindowShot(tool::ScreenPoint windowCorner, int width, int height)
    : corner(windowCorner), width(width), height(height),
      pixels(tool::screenRegion(windowCorner.x, windowCorner.y, width, height)) {}

std::uint32_t WindowShot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) {
        // One above the largest colour, so it equals no real pixel: blank() fails on it and
        // isInk() refuses it.
        return 0x1000000;
    }
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

namespace {

// Red is not looked at, so black and the red #CC0000 both count, while the kept frame's grey
// #969696 (150) does not.
bool isInk(std::uint32_t pixel) {
    return pixel <= 0xFFFFFF && green(pixel) < 140 && blue(pixel) < 140;
}

}  // namespace

int WindowShot::inkIn(int left, int top, int w, int h) const {
    int ink = 0;
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) {
            ink += isInk(at(x, y)) ? 1 : 0;
        }
    }
    return ink;
}

double WindowShot::inkMiddle(int left, int top, int w, int h) const {
    int first = -1;
    int last = -1;
    for (int x = left; x < left + w; ++x) {
        for (int y = top; y < top + h; ++y) {
            if (isInk(at(x, y))) {
                // One ink pixel settles a column. Ink in columns 10 to 13 gives (10 + 13 + 1) / 2
                // = 12.0, the middle between their outer edges.
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? -1.0 : (first + last + 1) / 2.0;
}

bool WindowShot::blank(int left, int top, int w, int h) const {
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) {
            if (at(x, y) != 0xFFFFFF) {
                return false;
            }
        }
    }
    return true;
}

Vantor::ImagePlacement placementIn(const gui::StripSlot& slot, int pageWidth, int pageHeight) {
    return Vantor::fitIntoBox(pageWidth, pageHeight, {slot.left, slot.top}, slot.width, slot.height);
}

SlotSeen look(const WindowShot& shot, const gui::StripSlot& slot, int pageWidth, int pageHeight) {
    const Vantor::ImagePlacement placed = placementIn(slot, pageWidth, pageHeight);
    const int x = placed.topLeft.x + placed.width / 2;
    const int y = slot.kind == gui::StripSlot::Kind::kept ? placed.topLeft.y + placed.height / 5
                                                     : placed.topLeft.y + placed.height / 2;
    const std::uint32_t picture = shot.at(x, y);
    int frameX = x;
    // Stops at the first pixel that differs from the picture, or 4 pixels left of the box. The
    // frame is found only if its colour differs from the page's: a black page that is kept shows
    // as #969696, just like its frame.
    while (frameX > slot.left - 4 && near(shot.at(frameX, y), picture, 8)) {
        --frameX;
    }
    // Starting 2 pixels below the box leaves out a frame line running just outside it, which in
    // red would count as ink.
    return {picture, shot.at(frameX, y),
            shot.inkIn(slot.left, slot.top + slot.height + 2, slot.width, gui::strip::LABEL_HEIGHT - 2)};
}

std::ostream& operator<<(std::ostream& out, const SlotSeen& seen) {
    return out << "picture " << hex(seen.picture) << ", frame " << hex(seen.frame) << ", number ink "
               << seen.numberInk;
}

bool showsPage(const SlotSeen& seen, const gui::StripSlot& slot, std::uint32_t colour) {
    const bool kept = slot.kind == gui::StripSlot::Kind::kept;
    return near(seen.picture, kept ? veiled(colour) : colour) && near(seen.frame, kept ? KEPT_FRAME : REMOVED_FRAME) &&
           seen.numberInk > 5;
}

bool showsEmptyPage(const WindowShot& shot, const gui::StripSlot& slot) {
    const bool kept = slot.kind == gui::StripSlot::Kind::kept;
    // White stays white under the veil, so both kinds expect the same paper; the two points read
    // lie well above and below the middle.
    const std::uint32_t paper = kept ? veiled(EMPTY_PAGE) : EMPTY_PAGE;
    return near(shot.at(slot.left + slot.width / 2, slot.top + slot.height / 5), paper) &&
           near(shot.at(slot.left + slot.width / 2, slot.top + slot.height * 4 / 5), paper) &&
           near(shot.at(slot.left - 1, slot.top + slot.height / 2), kept ? KEPT_FRAME : REMOVED_FRAME) &&
           shot.inkIn(slot.left, slot.top + slot.height + 2, slot.width, gui::strip::LABEL_HEIGHT - 2) > 5;
}

}  // namespace strip_screen
