// Composing a picture in memory (fillRectangle, paste) and drawing it as one:
// its pixels read back from the image and from the renderer.
#include "AnimationWindow.h"
#include "Image.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vantor::Color;
using Vantor::Image;
using Vantor::ImageScaling;
using Vantor::testing::pixelAt;

constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};
constexpr Color CLEAR{0, 0, 0, 0};

Image filledImage(Color color, int width, int height) {
    return Image::fromPixels(std::vector<Color>(static_cast<std::size_t>(width * height), color), width, height);
}

Color at(const Image& image, int x, int y) {
    return image.getPixels().at(static_cast<std::size_t>(y * image.getWidth() + x));
}

TEST(ImageComposing, FillRectangleReplacesOrBlendsAndStaysWithinThePicture) {
    Image image = filledImage(WHITE, 10, 10);

    image.fillRectangle({2, 3}, 4, 2, RED);
    EXPECT_EQ(at(image, 2, 3), RED);
    EXPECT_EQ(at(image, 5, 4), RED);
    EXPECT_EQ(at(image, 6, 4), WHITE);
    EXPECT_EQ(at(image, 2, 5), WHITE);

    // Translucent: blended by its alpha, as drawing it would.
    image.fillRectangle({0, 0}, 2, 2, Color(0, 0, 0, 128));
    const Color grey = at(image, 1, 1);
    EXPECT_NEAR(grey.redChannel, 127, 2);
    EXPECT_EQ(grey.redChannel, grey.blueChannel);
    EXPECT_EQ(grey.alphaChannel, 255);

    // Reaching past the edges: the part within is filled, nothing breaks.
    image.fillRectangle({8, 8}, 50, 50, BLUE);
    image.fillRectangle({-5, 9}, 7, 10, GREEN);
    EXPECT_EQ(at(image, 9, 9), BLUE);
    EXPECT_EQ(at(image, 1, 9), GREEN);
    EXPECT_EQ(at(image, 2, 9), WHITE);
    EXPECT_EQ(image.getWidth(), 10);

    Image empty;
    empty.fillRectangle({0, 0}, 5, 5, RED);
    EXPECT_TRUE(empty.getPixels().empty());
}

TEST(ImageComposing, PasteCopiesScalesAndClipsAnotherPicture) {
    // Left half black, right half white.
    Image halves = Image::fromPixels({BLACK, WHITE}, 2, 1);
    Image canvas = filledImage(CLEAR, 40, 6);

    canvas.paste(halves, {0, 0});  // own size
    EXPECT_EQ(at(canvas, 0, 0), BLACK);
    EXPECT_EQ(at(canvas, 1, 0), WHITE);
    EXPECT_EQ(at(canvas, 2, 0), CLEAR);

    canvas.paste(halves, {0, 2}, 20, 1);  // nearest: only the two colors
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(at(canvas, x, 2), x < 10 ? BLACK : WHITE) << x;
    }
    canvas.paste(halves, {0, 4}, 20, 1, ImageScaling::smooth);  // the greys between
    int greys = 0;
    for (int x = 1; x < 20; ++x) {
        EXPECT_LE(at(canvas, x - 1, 4).redChannel, at(canvas, x, 4).redChannel) << "dark to light";
        greys += at(canvas, x, 4).redChannel > 20 && at(canvas, x, 4).redChannel < 235 ? 1 : 0;
    }
    EXPECT_GT(greys, 5);

    // Past the right edge: the part within.
    canvas.paste(halves, {36, 5}, 8, 1);
    EXPECT_EQ(at(canvas, 36, 5), BLACK);
    EXPECT_EQ(at(canvas, 39, 5), BLACK);

    // Transparent pixels of the pasted picture replace too.
    Image hole = Image::fromPixels({CLEAR}, 1, 1);
    canvas.paste(hole, {0, 0});
    EXPECT_EQ(at(canvas, 0, 0), CLEAR);

    // Nothing to paste, or itself: nothing happens.
    const std::vector<Color> before = canvas.getPixels();
    canvas.paste(Image(), {0, 0}, 10, 10);
    canvas.paste(canvas, {5, 0});
    EXPECT_EQ(canvas.getPixels(), before);
}

class ImageComposingDrawn : public ::testing::Test {
protected:
    static constexpr const char* TITLE = "composing";
    Vantor::AnimationWindow window{20, 20, 320, 240, TITLE};
    SDL_Renderer* const renderer = Vantor::testing::rendererOfWindowTitled(TITLE);

    void SetUp() override { ASSERT_NE(renderer, nullptr); }
    Color pixel(int x, int y) const { return pixelAt(renderer, x, y); }
};

// An image drawn before it is edited shows the edits at its next draw: its
// texture takes them, in place.
TEST_F(ImageComposingDrawn, AnEditedPictureDrawsAsEditedWithItsTexture) {
    Image canvas = filledImage(WHITE, 60, 30);
    window.draw_image({10, 10}, canvas);
    SDL_Texture* const texture = canvas.getTexture();
    ASSERT_NE(texture, nullptr);

    canvas.fillRectangle({0, 0}, 20, 30, RED);
    canvas.paste(filledImage(BLUE, 5, 5), {30, 5}, 20, 20);
    window.setBackgroundColor(WHITE);
    window.draw_image({10, 10}, canvas);

    EXPECT_EQ(canvas.getTexture(), texture);
    EXPECT_EQ(pixel(15, 20), RED);
    EXPECT_EQ(pixel(45, 25), BLUE);
    EXPECT_EQ(pixel(35, 12), WHITE);
}

// The file's picture belongs to all images of the file: an edited one takes
// a copy first.
TEST_F(ImageComposingDrawn, EditingAFileImageLeavesTheFilesOtherImagesAlone) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("composing-" + std::to_string(::getpid()) + ".bmp");
    {
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
        ASSERT_EQ(SDL_SaveBMP(surface.get(), reinterpret_cast<const char*>(path.u8string().c_str())), 0) << SDL_GetError();
    }
    Image original(path);
    window.draw_image({10, 10}, original);
    Image edited(path);
    window.draw_image({30, 10}, edited);

    edited.fillRectangle({0, 0}, 8, 8, RED);
    window.setBackgroundColor(WHITE);
    window.draw_image({10, 10}, original);
    window.draw_image({30, 10}, edited);
    Image later(path);
    window.draw_image({50, 10}, later);

    EXPECT_EQ(pixel(13, 13), GREEN);
    EXPECT_EQ(pixel(33, 13), RED);
    EXPECT_EQ(pixel(53, 13), GREEN);
    EXPECT_EQ(at(later, 0, 0), GREEN);
    std::filesystem::remove(path);
}

}  // namespace
