// Pictures given as packed ARGB words, replaced in place, drawn fitted into a
// box and scaled smoothly: drawn into a real window and checked by reading the
// frame's pixels back.
#include "AnimationWindow.h"
#include "Image.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantor {

// Found by argument-dependent lookup, for the comparisons below.
bool operator==(const ImagePlacement& a, const ImagePlacement& b) {
    return a.topLeft.x == b.topLeft.x && a.topLeft.y == b.topLeft.y && a.width == b.width && a.height == b.height;
}

// GoogleTest finds this by the same lookup, so a failed comparison prints as {(10, 30), 80 x 40}
// and not as raw bytes.
void PrintTo(const ImagePlacement& placement, std::ostream* out) {
    *out << "{(" << placement.topLeft.x << ", " << placement.topLeft.y << "), " << placement.width << " x "
         << placement.height << "}";
}

}  // namespace Vantor

namespace {

using Vantor::Color;
using Vantor::fitIntoBox;
using Vantor::Image;
using Vantor::ImagePlacement;
using Vantor::ImageScaling;
using Vantor::Point;
using Vantor::testing::pixelAt;

// The same five colors exist in two forms: words go into the images, Colors are compared with what
// comes back. A word has its alpha in the top byte, a Color has it last, so opaque blue is
// 0xFF0000FF here and {0, 0, 255, 255} below.
constexpr std::uint32_t ARGB_RED = 0xFFFF0000u;
constexpr std::uint32_t ARGB_GREEN = 0xFF00FF00u;
constexpr std::uint32_t ARGB_BLUE = 0xFF0000FFu;
constexpr std::uint32_t ARGB_WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t ARGB_BLACK = 0xFF000000u;
constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};

std::vector<std::uint32_t> filledArgb(std::uint32_t argb, int width, int height) {
    // Both factors are widened first, so the product is not computed in int. A negative size would
    // turn into a huge count, so callers pass sizes of 0 or more.
    return std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb);
}

// Each test gets a window of its own. Members are initialised in the order they are declared, so
// the window has to stand before the renderer, which is looked up by the window's title.
class ImageDrawingArgb : public ::testing::Test {
protected:
    static constexpr const char* TITLE = "argb images";
    Vantor::AnimationWindow window{20, 20, 320, 240, TITLE};
    SDL_Renderer* const renderer = Vantor::testing::rendererOfWindowTitled(TITLE);

    // A fatal failure in SetUp() keeps the test body from running, so no test goes on with a null
    // renderer.
    void SetUp() override { ASSERT_NE(renderer, nullptr); }

    Color pixel(int x, int y) const { return pixelAt(renderer, x, y); }
};

// The words are the toolkit's format: alpha, red, green, blue from the top
// byte down, so they come back as exactly those channels.
TEST(ImageFromArgbPixels, GivesBackTheSameColorsRowByRow) {
    // The second word, 0x280A141E, splits into alpha 0x28 = 40, red 0x0A = 10, green 0x14 = 20 and
    // blue 0x1E = 30. The third has alpha 0 and must still keep its red 255 and blue 128.
    const std::vector<std::uint32_t> words{0xFF010203u, 0x280A141Eu, 0x00FF0080u, 0x0A070809u,
                                           0xFF000000u, 0xFFFFFFFFu, ARGB_RED /* beyond 3 x 2: not used */};
    const std::vector<Color> colors{{1, 2, 3, 255}, {10, 20, 30, 40}, {255, 0, 128, 0},
                                    {7, 8, 9, 10},  {0, 0, 0, 255},   {255, 255, 255, 255}};

    const Image image = Image::fromArgbPixels(words, 3, 2);

    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getPixels(), colors);
}

TEST(ImageFromArgbPixels, TooFewPixelsThrowAndChangeNothing) {
    Image image = Image::fromArgbPixels(filledArgb(ARGB_RED, 2, 2), 2, 2);
    // 3 x 2 needs six words and five are given. The size must be checked before anything is
    // replaced, because the image has to remain the 2 x 2 red one.
    EXPECT_THROW(image.setArgbPixels(filledArgb(ARGB_GREEN, 5, 1), 3, 2), std::invalid_argument);
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getPixels(), std::vector<Color>(4, RED));
    EXPECT_THROW(Image::fromArgbPixels({}, 1, 1), std::invalid_argument);
}

TEST_F(ImageDrawingArgb, ArgbPicturesDrawTheirColors) {
    std::vector<std::uint32_t> halves;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            halves.push_back(x < 10 ? ARGB_RED : ARGB_BLUE);
        }
    }
    Image image = Image::fromArgbPixels(halves, 20, 10);

    window.draw_image({30, 40}, image);

    // The picture covers x 30 to 49 and y 40 to 49, with the colors meeting at x = 40. The samples
    // sit on its corners and that seam; (50, 45) and (35, 50) lie one pixel outside.
    EXPECT_EQ(pixel(30, 40), RED);
    EXPECT_EQ(pixel(39, 49), RED);
    EXPECT_EQ(pixel(40, 40), BLUE);
    EXPECT_EQ(pixel(49, 49), BLUE);
    EXPECT_EQ(pixel(50, 45), WHITE);
    EXPECT_EQ(pixel(35, 50), WHITE);
}

// A picture of the same size goes into the texture the image already has;
// one of another size makes a new texture at the next draw. Either way the
// next draw shows the new picture, and the image's own pixels are the new ones.
TEST_F(ImageDrawingArgb, SetArgbPixelsReplacesTheTexturesPixelsInPlaceWhenTheSizeStays) {
    Image image = Image::fromArgbPixels(filledArgb(ARGB_RED, 16, 12), 16, 12);
    window.draw_image({10, 10}, image);
    SDL_Texture* const first = image.getTexture();
    ASSERT_NE(first, nullptr);

    image.setArgbPixels(filledArgb(ARGB_GREEN, 16, 12), 16, 12);
    // Checked before the next draw, so it is setArgbPixels() itself that must have kept the
    // texture.
    EXPECT_EQ(image.getTexture(), first) << "a picture of the same size needs no new texture";
    window.setBackgroundColor(WHITE);
    window.draw_image({10, 10}, image);
    // The 16 x 12 picture at (10, 10) ends at x = 10 + 16 - 1 = 25 and y = 10 + 12 - 1 = 21, so
    // these are a pixel near its start and its very last one.
    EXPECT_EQ(pixel(12, 12), GREEN);
    EXPECT_EQ(pixel(25, 21), GREEN);
    EXPECT_EQ(image.getPixels(), std::vector<Color>(16 * 12, GREEN));

    image.setArgbPixels(filledArgb(ARGB_BLUE, 30, 5), 30, 5);
    EXPECT_EQ(image.getTexture(), nullptr) << "another size: made at the next draw";
    // Without this the green picture would still fill rows 15 to 21, below the five blue rows, and
    // the check for white at (12, 16) would fail.
    window.setBackgroundColor(WHITE);
    window.draw_image({10, 10}, image);
    EXPECT_EQ(image.getWidth(), 30);
    EXPECT_EQ(pixel(38, 14), BLUE);
    EXPECT_EQ(pixel(12, 16), WHITE);
}

// The texture of a file belongs to every image of the file: a picture set on
// one of them never goes into it.
TEST_F(ImageDrawingArgb, SetArgbPixelsOnAFileImageLeavesTheFilesTextureAlone) {
    // The process id keeps test runs that share the temporary directory from writing the same
    // file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("argb-file-" + std::to_string(::getpid()) + ".bmp");
    {
        std::vector<std::uint32_t> red = filledArgb(ARGB_RED, 8, 8);
        // SDL does not copy the pixels here: the surface points into the vector, which therefore
        // is declared first and destroyed last. The pitch is 8 pixels of 4 bytes, 32 bytes a row.
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormatFrom(red.data(), 8, 8, 32, 8 * 4, SDL_PIXELFORMAT_ARGB8888),
            SDL_FreeSurface);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        ASSERT_EQ(SDL_SaveBMP(surface.get(), reinterpret_cast<const char*>(path.u8string().c_str())), 0) << SDL_GetError();
    }
    Image original(path);
    Image repainted(path);
    window.draw_image({10, 10}, original);
    window.draw_image({30, 10}, repainted);
    // The starting point the test depends on: both images share one texture. If they did not,
    // repainting one could not show whether the other is left alone.
    ASSERT_EQ(repainted.getTexture(), original.getTexture());

    repainted.setArgbPixels(filledArgb(ARGB_GREEN, 8, 8), 8, 8);
    window.setBackgroundColor(WHITE);
    window.draw_image({10, 10}, original);
    window.draw_image({30, 10}, repainted);

    EXPECT_EQ(pixel(13, 13), RED);
    EXPECT_EQ(pixel(33, 13), GREEN);
    EXPECT_NE(repainted.getTexture(), original.getTexture());
    std::filesystem::remove(path);
}

TEST(FitIntoBox, KeepsTheProportionsFillsOneDirectionAndCentresTheOther) {
    struct Case {
        const char* what;
        int pictureWidth;
        int pictureHeight;
        Point box;
        int boxWidth;
        int boxHeight;
        ImagePlacement expected;
    };
    // For 200 x 100 in 80 x 80 the width decides: the height becomes 80 * 100 / 200 = 40, and half
    // of the 40 spare rows moves the top from 10 to 30. For 3 x 2 in 10 x 10 the height 6.67
    // rounds to 7, and the 3 spare rows put 1 above. The thin line would round to height 0 and is
    // held at 1. An empty picture or box gives size 0 at the box's corner.
    const Case cases[] = {
        {"wide picture, square box: full width, centred down", 200, 100, {10, 10}, 80, 80, {{10, 30}, 80, 40}},
        {"tall picture, square box: full height, centred across", 50, 100, {0, 0}, 80, 80, {{20, 0}, 40, 80}},
        {"small picture: scaled up", 3, 4, {5, 5}, 60, 200, {{5, 65}, 60, 80}},
        {"same proportions: the whole box", 30, 40, {7, 9}, 90, 120, {{7, 9}, 90, 120}},
        {"a thin line stays one pixel", 1000, 1, {0, 0}, 10, 10, {{0, 4}, 10, 1}},
        {"rounded, never beyond the box", 3, 2, {0, 0}, 10, 10, {{0, 1}, 10, 7}},
        {"empty picture", 0, 10, {4, 4}, 10, 10, {{4, 4}, 0, 0}},
        {"empty box", 10, 10, {4, 4}, 0, 10, {{4, 4}, 0, 0}},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.what);
        EXPECT_EQ(fitIntoBox(check.pictureWidth, check.pictureHeight, check.box, check.boxWidth, check.boxHeight),
                  check.expected);
    }
}

TEST_F(ImageDrawingArgb, DrawImageFittedDrawsIntoTheBoxAndSaysWhere) {
    Image wide = Image::fromArgbPixels(filledArgb(ARGB_RED, 40, 20), 40, 20);
    const ImagePlacement placed = window.draw_image_fitted({100, 50}, wide, 60, 90);

    // 40 x 20 fitted into 60 x 90 becomes 60 x 30; of the 60 spare rows 30 go above, so y = 50 +
    // 30 = 80. The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(placed, (ImagePlacement{{100, 80}, 60, 30}));
    EXPECT_EQ(pixel(100, 80), RED);
    EXPECT_EQ(pixel(159, 109), RED);
    EXPECT_EQ(pixel(130, 79), WHITE) << "above the picture, inside the box";
    EXPECT_EQ(pixel(130, 110), WHITE) << "below the picture, inside the box";
    EXPECT_EQ(pixel(160, 95), WHITE);

    Image empty;
    const ImagePlacement nothing = window.draw_image_fitted({10, 10}, empty, 50, 50);
    // With no picture the placement has no width, and the middle of the box at (35, 35) stays
    // background.
    EXPECT_EQ(nothing.width, 0);
    EXPECT_EQ(pixel(35, 35), WHITE);
}

// Black and white pixels side by side, stretched 40 times: nearest gives only
// black and white, smooth gives the greys in between.
TEST_F(ImageDrawingArgb, SmoothScalingBlendsNeighbouringPixelsAndNearestKeepsThem) {
    Image image = Image::fromArgbPixels(std::vector<std::uint32_t>{ARGB_BLACK, ARGB_WHITE}, 2, 1);
    EXPECT_EQ(image.getScaling(), ImageScaling::nearest);
    // Counts the grey columns of one row across the 80 drawn pixels. Values up to 20 and from 235
    // count as black or white, so small rounding differences add nothing. Red and blue must agree,
    // or the pixel is no grey.
    const auto greysAcross = [&](int y) {
        int greys = 0;
        for (int x = 10; x < 90; ++x) {
            const Color seen = pixel(x, y);
            EXPECT_EQ(seen.redChannel, seen.blueChannel);
            greys += seen.redChannel > 20 && seen.redChannel < 235 ? 1 : 0;
        }
        return greys;
    };

    // Each source pixel covers 40 columns: black from x = 10 to 49, white from 50 to 89.
    window.draw_image({10, 10}, image, 80, 10);
    EXPECT_EQ(greysAcross(15), 0);
    EXPECT_EQ(pixel(20, 15), BLACK);
    EXPECT_EQ(pixel(80, 15), WHITE);

    image.setScaling(ImageScaling::smooth);
    EXPECT_EQ(image.getScaling(), ImageScaling::smooth);
    // Every draw of this test has its own rows, 10, 30 and 50, so none needs the window cleared
    // first.
    window.draw_image({10, 30}, image, 80, 10);
    EXPECT_GT(greysAcross(35), 20);
    EXPECT_LT(pixel(40, 35).redChannel, pixel(60, 35).redChannel) << "dark on the left, light on the right";

    // The setting stays with the image when its pixels are replaced.
    image.setArgbPixels(std::vector<std::uint32_t>{ARGB_WHITE, ARGB_BLACK}, 2, 1);
    // The colors are swapped, so light on the left proves that the new pixels are drawn, while the
    // greys prove that smooth scaling is still on.
    window.draw_image({10, 50}, image, 80, 10);
    EXPECT_GT(greysAcross(55), 20);
    EXPECT_GT(pixel(40, 55).redChannel, pixel(60, 55).redChannel);
}

}  // namespace
