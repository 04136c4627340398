/*
 * Turns a rendered page into one number for its ink, in passes over the area inside the border.
 * The first pass stores each pixel's luminance and counts it in a histogram, from which the
 * paper's luminance is read. The second marks the pixels darker than a limit derived from the
 * paper, and the third sums the darkness of those with a marked neighbour. Nothing is kept between
 * calls.
 */
#include "preview/worker/PageInk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace preview {

namespace {

constexpr double borderShare = 0.03;
constexpr double paperPercentile = 0.90;
constexpr int darkestPaper = 128;
constexpr double inkBelowPaper = 0.80;

// The weights add up to 1000 and the 500 rounds to nearest, so white gives exactly 255 and the
// result fits both a byte and the histogram.
int luminance(std::uint32_t argb) {
    const int red = static_cast<int>((argb >> 16) & 0xff);
    const int green = static_cast<int>((argb >> 8) & 0xff);
    const int blue = static_cast<int>(argb & 0xff);
    return (299 * red + 587 * green + 114 * blue + 500) / 1000;
}

}  // namespace

std::uint32_t inkPartsPerMillion(const PagePixels& pixels) {
    const int width = pixels.width;
    const int height = pixels.height;
    // A picture whose buffer does not match its size gives 0, the same as a blank page.
    if (width <= 0 || height <= 0 || pixels.argb.size() != static_cast<std::size_t>(width) * height) {
        return 0;
    }
    // A side of 400 loses 12 pixels at each end and keeps 376; a side of 16 or less loses none.
    const int left = static_cast<int>(std::lround(width * borderShare));
    const int top = static_cast<int>(std::lround(height * borderShare));
    const int innerWidth = width - 2 * left;
    const int innerHeight = height - 2 * top;
    if (innerWidth <= 0 || innerHeight <= 0) {
        return 0;
    }
    std::vector<std::uint8_t> light(static_cast<std::size_t>(innerWidth) * innerHeight);
    std::array<std::size_t, 256> histogram{};
    for (int y = 0; y < innerHeight; ++y) {
        const std::uint32_t* row = pixels.argb.data() + static_cast<std::size_t>(y + top) * width + left;
        for (int x = 0; x < innerWidth; ++x) {
            const int value = luminance(row[x]);
            light[static_cast<std::size_t>(y) * innerWidth + x] = static_cast<std::uint8_t>(value);
            ++histogram[static_cast<std::size_t>(value)];
        }
    }
    // The paper: the luminance below which 90 % of the area lies.
    const std::size_t area = light.size();
    const auto wanted = static_cast<std::size_t>(std::ceil(paperPercentile * static_cast<double>(area)));
    int paper = 255;
    std::size_t below = 0;
    for (int value = 0; value < 256; ++value) {
        below += histogram[static_cast<std::size_t>(value)];
        if (below >= wanted) {
            paper = value;
            break;
        }
    }
    // The lower bound also keeps the division by paper below away from zero on an all-black page.
    paper = std::max(paper, darkestPaper);
    const double inkLimit = paper * inkBelowPaper;
    // The mask must be complete before the next pass, which also looks at pixels to the right and
    // below.
    std::vector<std::uint8_t> ink(area);
    for (std::size_t i = 0; i < area; ++i) {
        ink[i] = light[i] < inkLimit ? 1 : 0;
    }
    double darkness = 0;
    for (int y = 0; y < innerHeight; ++y) {
        for (int x = 0; x < innerWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * innerWidth + x;
            if (!ink[at]) {
                continue;
            }
            bool neighbour = false;
            for (int dy = -1; dy <= 1 && !neighbour; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < innerWidth && ny < innerHeight &&
                        ink[static_cast<std::size_t>(ny) * innerWidth + nx]) {
                        neighbour = true;
                        break;
                    }
                }
            }
            if (neighbour) {
                darkness += static_cast<double>(paper - light[at]) / paper;
            }
        }
    }
    return static_cast<std::uint32_t>(std::lround(darkness / static_cast<double>(area) * 1e6));
}

}  // namespace preview
