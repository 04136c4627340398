// Images from colors and from real files, drawn into real windows and checked
// by reading the frame's pixels back.
#include "AnimationWindow.h"
#include "Image.h"
#include "render/RendererLifetime.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vantor::Color;
using Vantor::FlipImage;
using Vantor::Image;
using Vantor::Point;
using Vantor::testing::pixelAt;

constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color YELLOW{255, 255, 0, 255};
constexpr Color WHITE{255, 255, 255, 255};

// 20 x 20 in four quadrants: red top left, green top right, blue bottom left,
// yellow bottom right.
constexpr int QUADRANTS_SIZE = 20;
// Row by row from the top, as Image::fromPixels() takes them. Index 10 is x = 10, y = 0, the first
// green; index 200 is x = 0, y = 10, the first blue.
std::vector<Color> quadrantPixels() {
    std::vector<Color> pixels;
    for (int y = 0; y < QUADRANTS_SIZE; y++) {
        for (int x = 0; x < QUADRANTS_SIZE; x++) {
            const bool right = x >= QUADRANTS_SIZE / 2;
            const bool bottom = y >= QUADRANTS_SIZE / 2;
            pixels.push_back(bottom ? (right ? YELLOW : BLUE) : (right ? GREEN : RED));
        }
    }
    return pixels;
}

// Callers that test the length check use just the number of colors: filled(GREEN, 15, 1) is simply
// 15 of them.
std::vector<Color> filled(Color color, int width, int height) {
    return std::vector<Color>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
}

// Image files of this test run. Every test writes files of its own name: the
// image cache keeps each path for the rest of the process.
class ImageFiles {
public:
    // The process id separates parallel test runs. Tests in one process share the directory, and
    // create_directories() accepts one that already exists.
    ImageFiles()
        : directory(std::filesystem::temp_directory_path() / ("vantor-image-test-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(directory);
    }
    ~ImageFiles() {
        // The overload with an error code does not report a failed removal by throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    // A copy would name the same directory, and whichever object was destroyed first would delete
    // the files of the other.
    ImageFiles(const ImageFiles&) = delete;
    ImageFiles& operator=(const ImageFiles&) = delete;

    // Writes the quadrant picture as a real BMP and returns its path. The caller picks a name no
    // other test uses, because a cached path would give back the earlier picture without reading
    // the new file.
    std::filesystem::path quadrantsBMP(const std::string& name) const {
        const std::filesystem::path path = directory / (name + ".bmp");
        const std::vector<Color> pixels = quadrantPixels();
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormat(0, QUADRANTS_SIZE, QUADRANTS_SIZE, 32, SDL_PIXELFORMAT_ARGB8888),
            SDL_FreeSurface);
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        auto* row = static_cast<Uint32*>(surface->pixels);
        // One running index serves for all rows, because 20 pixels of 4 bytes make 80 bytes and
        // SDL adds no padding to such a row.
        for (std::size_t i = 0; i < pixels.size(); i++) {
            row[i] = SDL_MapRGBA(surface->format, pixels[i].redChannel, pixels[i].greenChannel,
                                 pixels[i].blueChannel, pixels[i].alphaChannel);
        }
        EXPECT_EQ(SDL_SaveBMP(surface.get(), path.string().c_str()), 0) << SDL_GetError();
        return path;
    }

    std::filesystem::path textFile(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = directory / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone gets the path.
        std::ofstream(path) << content;
        return path;
    }

    // Gives a path inside the directory without creating anything there.
    std::filesystem::path missing(const std::string& name) const { return directory / name; }

private:
    std::filesystem::path directory;
};

// The order of the members matters: the renderer is looked up by the title of the window, so the
// window comes first. Destruction runs the other way, so the window is gone before the files are
// removed.
class ImageDrawing : public ::testing::Test {
protected:
    static constexpr const char* TITLE = "image drawing";
    ImageFiles files;
    Vantor::AnimationWindow window{20, 20, 320, 240, TITLE};
    SDL_Renderer* const renderer = Vantor::testing::rendererOfWindowTitled(TITLE);

    void SetUp() override { ASSERT_NE(renderer, nullptr); }

    Color pixel(int x, int y) const { return pixelAt(renderer, x, y); }

    // The four quadrant colors of a 20 x 20 quadrant picture drawn at `at`.
    void expectQuadrantsAt(SDL_Renderer* target, Point at) const {
        // Samples lie two pixels inside the outer corners, clear of the seams at 10. For a picture
        // at (30, 40) they are (32, 42), (47, 42), (32, 57) and (47, 57). It takes the renderer as
        // a parameter so that tests with a second window can use it.
        EXPECT_EQ(pixelAt(target, at.x + 2, at.y + 2), RED);
        EXPECT_EQ(pixelAt(target, at.x + 17, at.y + 2), GREEN);
        EXPECT_EQ(pixelAt(target, at.x + 2, at.y + 17), BLUE);
        EXPECT_EQ(pixelAt(target, at.x + 17, at.y + 17), YELLOW);
    }
};

TEST(ImageFromPixels, GivesBackTheSameColorsRowByRow) {
    const std::vector<Color> colors{{1, 2, 3, 255}, {10, 20, 30, 40}, {255, 0, 128, 0},
                                    {7, 8, 9, 10},  {0, 0, 0, 255},   {255, 255, 255, 255}};
    std::vector<Color> withSpare = colors;
    withSpare.push_back(RED);  // colors beyond width x height are not used

    const Image image = Image::fromPixels(withSpare, 3, 2);

    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    // Six colors must come back, not the seven given, and the one with alpha 0 must keep its red
    // and blue.
    EXPECT_EQ(image.getPixels(), colors);
}

TEST(ImageFromPixels, EmptyImageHasNoPixels) {
    const Image image;
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getHeight(), 0);
    EXPECT_TRUE(image.getPixels().empty());
}

TEST_F(ImageDrawing, ImageFromPixelsDrawsItsColors) {
    Image image = Image::fromPixels(quadrantPixels(), QUADRANTS_SIZE, QUADRANTS_SIZE);

    window.draw_image({30, 40}, image);

    expectQuadrantsAt(renderer, {30, 40});
    // The picture covers x 30 to 49, so 29 and 50 are the columns right beside it.
    EXPECT_EQ(pixel(29, 40), WHITE);
    EXPECT_EQ(pixel(50, 40), WHITE);
}

TEST_F(ImageDrawing, SetPixelsWithTooFewColorsThrowsAndChangesNothing) {
    Image image = Image::fromPixels(filled(RED, 4, 4), 4, 4);
    window.draw_image({10, 10}, image);

    // 4 x 4 needs 16 colors and 15 are given. The image has been drawn already, so both its pixels
    // and its texture have to survive the failed call.
    EXPECT_THROW(image.setPixels(filled(GREEN, 15, 1), 4, 4), std::invalid_argument);

    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getPixels(), filled(RED, 4, 4));
    // Wipes out the first draw, so the red at (13, 13), the picture's last pixel, can come from
    // the second one alone.
    window.setBackgroundColor(WHITE);
    window.draw_image({10, 10}, image);
    EXPECT_EQ(pixel(13, 13), RED);
}

TEST_F(ImageDrawing, SetPixelsThatSDLCannotHoldLeavesAnEmptyImage) {
    Image image = Image::fromPixels(filled(RED, 4, 4), 4, 4);

    try {
        // A negative width is not reported as too few colors, which would be std::invalid_argument
        // and would not be caught below. It fails when the surface is created.
        image.setPixels({}, -1, 5);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to create SDL Surface when setting pixels");
    }

    // The requested width stays although there are no pixels, so after such a failure a width
    // other than 0 does not mean that there is a picture.
    EXPECT_EQ(image.getWidth(), -1);
    EXPECT_TRUE(image.getPixels().empty());
    window.draw_image({10, 10}, image, 8, 8);
    EXPECT_EQ(pixel(13, 13), WHITE);
}

TEST_F(ImageDrawing, ImagesWithoutAPictureDrawNothing) {
    // Three ways to have no picture: default constructed, width 0 and height 0. The draws below
    // ask for valid sizes, so nothing but the missing picture can keep the area white.
    std::vector<Image> images;
    images.emplace_back();
    images.push_back(Image::fromPixels({}, 0, 5));
    images.push_back(Image::fromPixels({}, 5, 0));
    for (Image& image : images) {
        EXPECT_NO_THROW(window.draw_image({10, 10}, image, 30, 30));
        EXPECT_NO_THROW(window.draw_image_region({10, 10}, image, 30, 30, {0, 0}, 5, 5, FlipImage::vertical));
        EXPECT_EQ(pixel(20, 20), WHITE);
    }
}

// Only a width and a height both above 0 scale the picture; otherwise it
// keeps its own size.
TEST_F(ImageDrawing, DrawImageScalesOnlyWhenBothSizesAreGiven) {
    struct Case {
        int width;
        int height;
        int expectedWidth;
        int expectedHeight;
    };
    Image image = Image::fromPixels(filled(RED, 20, 10), 20, 10);
    const Point at{50, 50};
    // In the last case the picture at (50, 50) becomes 40 x 30, so right = 90 and bottom = 80:
    // (89, 79) must be red, (90, 79) and (89, 80) white. In the other four it must end at (69,
    // 59), whatever single size was given.
    for (const Case& check : {Case{0, 0, 20, 10}, Case{100, 0, 20, 10}, Case{0, 100, 20, 10}, Case{-5, 30, 20, 10},
                              Case{40, 30, 40, 30}}) {
        SCOPED_TRACE(std::to_string(check.width) + " x " + std::to_string(check.height));
        window.setBackgroundColor(WHITE);

        window.draw_image(at, image, check.width, check.height);

        const int right = at.x + check.expectedWidth;
        const int bottom = at.y + check.expectedHeight;
        EXPECT_EQ(pixel(at.x, at.y), RED);
        EXPECT_EQ(pixel(right - 1, bottom - 1), RED);
        EXPECT_EQ(pixel(right, bottom - 1), WHITE);
        EXPECT_EQ(pixel(right - 1, bottom), WHITE);
    }
}

// A 20 x 10 picture, red on the left and blue on the right, turned clockwise
// by 90 degrees about its top-left corner, hangs down to the left of it.
TEST_F(ImageDrawing, DrawImageTurnsClockwiseAboutTheGivenCenter) {
    std::vector<Color> halves;
    for (int y = 0; y < 10; y++) {
        for (int x = 0; x < 20; x++) {
            halves.push_back(x < 10 ? RED : BLUE);
        }
    }
    Image image = Image::fromPixels(halves, 20, 10);

    // Width and height 0 keep the 20 x 10 size. With y pointing down, a clockwise quarter turn
    // takes an offset (dx, dy) to (-dy, dx), so the picture lands on x 90 to 99 and y 100 to 119,
    // red above blue. The two white samples lie where it would be unturned.
    window.draw_image({100, 100}, image, 0, 0, 90.0, {0, 0});

    EXPECT_EQ(pixel(95, 105), RED);
    EXPECT_EQ(pixel(95, 115), BLUE);
    EXPECT_EQ(pixel(105, 105), WHITE);
    EXPECT_EQ(pixel(115, 105), WHITE);
}

TEST_F(ImageDrawing, DrawImageRegionCutsAndStretches) {
    struct Case {
        const char* what;
        int width;
        int height;
        Point regionTopLeft;
        int regionWidth;
        int regionHeight;
        int expectedSize;
        Color expectedTopLeft;
        Color expectedBottomRight;
    };
    // In the last case the region height 0 reaches down to the picture's bottom, so columns 10 to
    // 19 are taken over all 20 rows and stretched to 20 x 20: green above, yellow below.
    const Case cases[] = {
        // No region size: from the corner to the picture's bottom-right
        // corner, stretched to the picture's own size.
        {"region to the corner, own size", 0, 0, {10, 10}, 0, 0, 20, YELLOW, YELLOW},
        {"top-left quadrant, scaled up", 40, 40, {0, 0}, 10, 10, 40, RED, RED},
        // A region width alone is ignored like a width alone: the right half.
        {"region width only", 0, 0, {10, 0}, 10, 0, 20, GREEN, YELLOW},
    };
    Image image = Image::fromPixels(quadrantPixels(), QUADRANTS_SIZE, QUADRANTS_SIZE);
    const Point at{200, 100};
    for (const Case& check : cases) {
        SCOPED_TRACE(check.what);
        window.setBackgroundColor(WHITE);

        window.draw_image_region(at, image, check.width, check.height, check.regionTopLeft, check.regionWidth,
                                 check.regionHeight);

        const int last = check.expectedSize - 1;
        // Both upper corners share one expected color and both lower ones the other, which works
        // because no region here has different colors side by side.
        EXPECT_EQ(pixel(at.x, at.y), check.expectedTopLeft);
        EXPECT_EQ(pixel(at.x + last, at.y), check.expectedTopLeft);
        EXPECT_EQ(pixel(at.x + last, at.y + last), check.expectedBottomRight);
        EXPECT_EQ(pixel(at.x, at.y + last), check.expectedBottomRight);
        EXPECT_EQ(pixel(at.x + last + 1, at.y + last), WHITE);
        EXPECT_EQ(pixel(at.x + last, at.y + last + 1), WHITE);
    }
}

TEST_F(ImageDrawing, DrawImageRegionMirrorsByFlip) {
    struct Case {
        FlipImage flip;
        Color topLeft;
        Color bottomRight;
    };
    // Mirroring left to right brings green to the top left and blue to the bottom right; mirroring
    // top to bottom does the opposite.
    const Case cases[] = {
        {FlipImage::none, RED, YELLOW},
        {FlipImage::horizontal, GREEN, BLUE},
        {FlipImage::vertical, BLUE, GREEN},
        {static_cast<FlipImage>(7), RED, YELLOW},  // unknown values draw unmirrored
    };
    Image image = Image::fromPixels(quadrantPixels(), QUADRANTS_SIZE, QUADRANTS_SIZE);
    for (const Case& check : cases) {
        SCOPED_TRACE(static_cast<int>(check.flip));
        window.setBackgroundColor(WHITE);

        // Region size 0 x 0 from the corner {0, 0} means the whole picture. Drawn 40 x 40, it has
        // quadrants of 20 pixels and ends at 139, so (102, 102) and (137, 137) are well inside the
        // first and the last.
        window.draw_image_region({100, 100}, image, 40, 40, {0, 0}, 0, 0, check.flip);

        EXPECT_EQ(pixel(102, 102), check.topLeft);
        EXPECT_EQ(pixel(137, 137), check.bottomRight);
    }
}

TEST_F(ImageDrawing, ImageFromAFileHasTheFilesPixels) {
    Image image(files.quadrantsBMP("plain"));

    EXPECT_EQ(image.getWidth(), QUADRANTS_SIZE);
    EXPECT_EQ(image.getHeight(), QUADRANTS_SIZE);
    // Compared before any draw, so the pixels must be available without a texture.
    EXPECT_EQ(image.getPixels(), quadrantPixels());
    window.draw_image({60, 70}, image);
    expectQuadrantsAt(renderer, {60, 70});
}

TEST(ImageFromFile, MissingFileIsReportedWithItsPath) {
    const ImageFiles files;
    const std::filesystem::path path = files.missing("nowhere.png");
    try {
        // The constructor itself must throw, without waiting for a draw, which is why this test
        // needs no window.
        Image image(path);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "The image file located at " + path.string() + "\ncould not be found");
    }
}

TEST(ImageFromFile, FileThatIsNoPictureIsReportedWithItsPathAndTheReason) {
    const ImageFiles files;
    const std::filesystem::path path = files.textFile("words.png", "these are words, not pixels\n");
    try {
        Image image(path);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // rfind() with position 0 can match at the very start and nowhere else, so this checks how
        // the message begins.
        EXPECT_EQ(message.rfind("The image file located at " + path.string() + "\n", 0), 0u) << message;
        const auto details = message.find("Error details: ");
        ASSERT_NE(details, std::string::npos) << message;
        // "Error details: " has 15 characters, so at least one more has to follow it. The
        // assertion above stops the test first if the label is missing, since npos + 15 would make
        // no sense.
        EXPECT_GT(message.size(), details + 15) << "SDL_image's reason is missing";
    }
}

TEST_F(ImageDrawing, ImageOfAnAlreadyDrawnPathSharesItsPictureWithoutReadingTheFile) {
    const std::filesystem::path path = files.quadrantsBMP("shared");
    Image first(path);
    window.draw_image({10, 10}, first);
    // With the file gone, the second image can get its picture from the cache and from nowhere
    // else.
    std::filesystem::remove(path);

    Image second(path);
    window.draw_image({60, 10}, second);

    expectQuadrantsAt(renderer, {60, 10});
    EXPECT_EQ(second.getSurface(), first.getSurface());
    EXPECT_EQ(second.getTexture(), first.getTexture());
    EXPECT_TRUE(Image::cache.isTextureCached(first.getTexture()));
    EXPECT_TRUE(Image::cache.isSurfaceCached(first.getSurface()));
    // The cache is asked by path and renderer together, as a texture belongs to one renderer.
    EXPECT_EQ(Image::cache.getTexture(path, renderer), first.getTexture());
}

// Decoded before either was drawn, both hold a surface of their own; the
// first one drawn gives its surface to the cache, and both draw its texture.
TEST_F(ImageDrawing, ImagesOfOnePathMadeBeforeTheFirstDrawShareTheTexture) {
    const std::filesystem::path path = files.quadrantsBMP("twice decoded");
    Image first(path);
    Image second(path);
    // Nothing has been drawn yet, so the cache has no picture to offer and the file is decoded
    // twice.
    EXPECT_NE(first.getSurface(), second.getSurface());

    window.draw_image({10, 10}, first);
    window.draw_image({60, 10}, second);

    EXPECT_TRUE(Image::cache.isSurfaceCached(first.getSurface()));
    EXPECT_FALSE(Image::cache.isSurfaceCached(second.getSurface()));
    EXPECT_EQ(second.getTexture(), first.getTexture());
    expectQuadrantsAt(renderer, {10, 10});
    expectQuadrantsAt(renderer, {60, 10});
}

TEST_F(ImageDrawing, DestroyingOneOfTwoImagesOfAPathLeavesTheOtherDrawable) {
    const std::filesystem::path path = files.quadrantsBMP("survivor");
    auto first = std::make_unique<Image>(path);
    window.draw_image({10, 10}, *first);
    Image second(path);
    window.draw_image({60, 10}, second);

    // The image that brought the picture into the cache goes first. Its texture must stay, because
    // the second image still draws with it.
    first.reset();
    // Starts an empty frame, so the picture at x = 110 cannot be left over and (12, 12) turns
    // white again.
    window.next_frame();
    window.draw_image({110, 10}, second);

    expectQuadrantsAt(renderer, {110, 10});
    EXPECT_EQ(pixel(12, 12), WHITE);
    // The braces matter: Image(path); as a statement would declare a variable named path instead
    // of constructing an image from it.
    EXPECT_NO_THROW(Image{path});
}

TEST_F(ImageDrawing, SetPixelsOnAFileImageLeavesTheCachedPictureAlone) {
    const std::filesystem::path path = files.quadrantsBMP("repainted");
    Image original(path);
    window.draw_image({10, 10}, original);
    Image repainted(path);

    // This image was made after the path was drawn, so it starts out with the cached picture.
    // setPixels() has to give it a surface of its own instead of writing into the shared one.
    repainted.setPixels(filled(GREEN, 20, 20), 20, 20);
    window.draw_image({60, 10}, repainted);
    window.draw_image({110, 10}, original);
    Image later(path);
    window.draw_image({160, 10}, later);

    EXPECT_EQ(pixel(62, 12), GREEN);
    EXPECT_EQ(pixel(77, 27), GREEN);
    expectQuadrantsAt(renderer, {110, 10});
    expectQuadrantsAt(renderer, {160, 10});
    // An image made after the repainting must still get the file's colors, in its pixels as well
    // as on the screen.
    EXPECT_EQ(later.getPixels(), quadrantPixels());
    EXPECT_FALSE(Image::cache.isTextureCached(repainted.getTexture()));
    EXPECT_FALSE(Image::cache.isSurfaceCached(repainted.getSurface()));
}

TEST_F(ImageDrawing, MovedImageDrawsAndItsSourceIsEmpty) {
    Image source = Image::fromPixels(quadrantPixels(), QUADRANTS_SIZE, QUADRANTS_SIZE);
    window.draw_image({10, 10}, source);

    Image moved(std::move(source));
    Image assigned = Image::fromPixels(filled(BLUE, 5, 5), 5, 5);
    // Gives the target a texture before the move, so the assignment has to replace an image that
    // is already in use.
    window.draw_image({200, 200}, assigned);
    assigned = std::move(moved);
    window.setBackgroundColor(WHITE);
    window.draw_image({60, 10}, assigned);
    // Both moved-from images are drawn on purpose: they must act like default constructed ones,
    // without a picture and without an error.
    window.draw_image({110, 10}, source);
    window.draw_image({160, 10}, moved);

    expectQuadrantsAt(renderer, {60, 10});
    EXPECT_EQ(pixel(112, 12), WHITE);
    EXPECT_EQ(pixel(162, 12), WHITE);
    EXPECT_EQ(source.getWidth(), 0);
    EXPECT_TRUE(source.getPixels().empty());
    EXPECT_EQ(source.getTexture(), nullptr);
}

// The textures of a window die with its renderer. Images that outlive the
// window make new ones for the next window, and nothing is destroyed twice.
TEST_F(ImageDrawing, ImagesOutliveTheirWindowAndDrawIntoTheNextOne) {
    const std::filesystem::path path = files.quadrantsBMP("outliving");
    Image fromFile(path);
    Image fromPixels = Image::fromPixels(quadrantPixels(), QUADRANTS_SIZE, QUADRANTS_SIZE);
    window.draw_image({10, 10}, fromFile);
    window.draw_image({60, 10}, fromPixels);
    window.destroy();

    // Has a title of its own, because the renderer is looked up by title.
    Vantor::AnimationWindow nextWindow(20, 20, 320, 240, "image drawing, next window");
    SDL_Renderer* const nextRenderer = Vantor::testing::rendererOfWindowTitled("image drawing, next window");
    ASSERT_NE(nextRenderer, nullptr);
    nextWindow.draw_image({10, 10}, fromFile);
    nextWindow.draw_image({60, 10}, fromPixels);
    // Made when the path's first texture is already gone, so this one checks that the cache does
    // not hand out a texture of the destroyed window.
    Image sameFile(path);
    nextWindow.draw_image({110, 10}, sameFile);

    expectQuadrantsAt(nextRenderer, {10, 10});
    expectQuadrantsAt(nextRenderer, {60, 10});
    expectQuadrantsAt(nextRenderer, {110, 10});
    EXPECT_EQ(Image::cache.getTexture(path, nextRenderer), fromFile.getTexture());
}

// Destroying a texture that died with its renderer would hit freed memory,
// or a newer texture that SDL placed at the same address.
TEST_F(ImageDrawing, ImageDestroyedAfterItsWindowLeavesTheNextWindowsTexturesAlone) {
    // Held by pointer so that the test can destroy it at a chosen moment, after the second window
    // has made its texture.
    auto outliving = std::make_unique<Image>(Image::fromPixels(filled(RED, 8, 8), 8, 8));
    window.draw_image({10, 10}, *outliving);
    window.destroy();
    Vantor::AnimationWindow nextWindow(20, 20, 320, 240, "image drawing, after");
    SDL_Renderer* const nextRenderer = Vantor::testing::rendererOfWindowTitled("image drawing, after");
    ASSERT_NE(nextRenderer, nullptr);
    Image current = Image::fromPixels(quadrantPixels(), QUADRANTS_SIZE, QUADRANTS_SIZE);
    nextWindow.draw_image({10, 10}, current);

    // Empties SDL's error text, so anything found after reset() was caused by destroying the
    // image. SDL_DestroyTexture() sets an error when given a texture it does not recognise.
    SDL_ClearError();
    outliving.reset();
    EXPECT_STREQ(SDL_GetError(), "");

    nextWindow.setBackgroundColor(WHITE);
    // Draws again with the texture made before reset(), which shows that it is still intact.
    nextWindow.draw_image({10, 10}, current);
    expectQuadrantsAt(nextRenderer, {10, 10});
}

// A renderer cannot draw another renderer's texture: an image drawn by two
// renderers gets a texture from each.
TEST_F(ImageDrawing, OneImageDrawsIntoTwoRenderers) {
    struct RendererDeleter {
        void operator()(SDL_Renderer* doomed) const {
            // This renderer does not belong to an AnimationWindow, so the test has to announce its
            // end itself, and before SDL_DestroyRenderer() frees its textures.
            Vantor::internal::rendererIsBeingDestroyed(doomed);
            SDL_DestroyRenderer(doomed);
        }
    };
    const std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> otherWindow(
        SDL_CreateWindow("other renderer", 400, 20, 200, 100, SDL_WINDOW_SHOWN), SDL_DestroyWindow);
    ASSERT_NE(otherWindow, nullptr) << SDL_GetError();
    // Declared after its window and before the images, so at the end the images go first, then the
    // renderer, then the window.
    const std::unique_ptr<SDL_Renderer, RendererDeleter> other(
        SDL_CreateRenderer(otherWindow.get(), -1, SDL_RENDERER_ACCELERATED));
    ASSERT_NE(other, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(other.get(), 255, 255, 255, 255);
    SDL_RenderClear(other.get());

    const std::filesystem::path path = files.quadrantsBMP("two renderers");
    Image fromFile(path);
    Image fromPixels = Image::fromPixels(quadrantPixels(), QUADRANTS_SIZE, QUADRANTS_SIZE);
    for (Image* image : {&fromFile, &fromPixels}) {
        window.draw_image({10, 10}, *image);
        // Image::draw() is called directly because this renderer has no AnimationWindow. Width and
        // height 0 keep the picture's size, and angle 0.0 leaves it unturned.
        image->draw(other.get(), {10, 10}, 0, 0, 0.0, {0, 0});
        // Back to the first renderer, which must still work after the image was drawn by the other
        // one.
        window.draw_image({60, 10}, *image);
        expectQuadrantsAt(other.get(), {10, 10});
        expectQuadrantsAt(renderer, {10, 10});
        expectQuadrantsAt(renderer, {60, 10});
    }
    // The cache must hold one texture per renderer for the same path, and drawing with the second
    // must not push out the first.
    EXPECT_NE(Image::cache.getTexture(path, renderer), nullptr);
    EXPECT_NE(Image::cache.getTexture(path, other.get()), nullptr);
    EXPECT_NE(Image::cache.getTexture(path, renderer), Image::cache.getTexture(path, other.get()));
}

}  // namespace
