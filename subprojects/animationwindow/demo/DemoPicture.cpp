/*
 * Computes the demo's picture pixel by pixel: positions inside the letter become opaque white, the
 * others a gradient color.
 */
#include "DemoPicture.h"

#include <Color.h>

#include <cstdint>
#include <vector>

namespace demo {

namespace {

constexpr int SIZE = 64;

// Upper bounds are exclusive, so the stem covers columns 12 to 21; the bars may overlap it.
bool isPartOfTheLetter(int x, int y) {
    const bool stem = x >= 12 && x < 22 && y >= 8 && y < 56;
    const bool topBar = x >= 12 && x < 50 && y >= 8 && y < 18;
    const bool middleBar = x >= 12 && x < 40 && y >= 28 && y < 38;
    return stem || topBar || middleBar;
}

}  // namespace

Vantor::Image makeDemoPicture() {
    std::vector<Vantor::Color> pixels;
    pixels.reserve(SIZE * SIZE);
    for (int y = 0; y < SIZE; y++) {
        for (int x = 0; x < SIZE; x++) {
            if (isPartOfTheLetter(x, y)) {
                pixels.emplace_back(255, 255, 255, 255);
            } else {
                // Each channel fits a byte: at x = y = 63 this gives 206, 103, 74. A larger SIZE
                // would wrap red from x = 88.
                pixels.emplace_back(static_cast<std::uint8_t>(80 + x * 2), static_cast<std::uint8_t>(40 + y),
                                    static_cast<std::uint8_t>(200 - y * 2), 255);
            }
        }
    }
    return Vantor::Image::fromPixels(pixels, SIZE, SIZE);
}

}  // namespace demo
