// A window that follows the display's scale: at 192 dpi (Xft.dpi of the X
// server's resources) it is twice as large, with text twice as tall and
// pictures drawn pixel for pixel at its layout size; one that does not ask,
// or a desktop at 96 dpi, draws exactly what an unscaled window draws.
#include "AnimationWindow.h"
#include "Image.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using namespace Vantor::testing;

// Sets Xft.dpi in the resources of the test's X server (started with
// -noreset, so that they stay) for the life of the object.
class XftDpi {
public:
    explicit XftDpi(int dpi) {
        const std::string command = "echo 'Xft.dpi: " + std::to_string(dpi) + "' | xrdb -merge -";
        EXPECT_EQ(std::system(command.c_str()), 0) << "xrdb (x11-xserver-utils) is needed";
    }
    ~XftDpi() { std::system("echo 'Xft.dpi' | xrdb -remove - 2>/dev/null"); }
    XftDpi(const XftDpi&) = delete;
    XftDpi& operator=(const XftDpi&) = delete;
};

// A frame of the scene, read back in the display's pixels.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    // The window's size on the screen.
    int windowWidth = 0;
    int windowHeight = 0;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; }
};

// A checkerboard of single pixels: any stretching or smoothing shows.
Vantor::Image checkerboard(int size) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            argb[static_cast<std::size_t>(y) * size + x] = (x + y) % 2 == 0 ? 0xFFFF0000u : 0xFF0000FFu;
        }
    }
    return Vantor::Image::fromArgbPixels(argb, size, size);
}

// The frame last shown in the window of this title, in the display's pixels.
Frame readFrame(const std::string& title) {
    Frame shot;
    SDL_Renderer* renderer = rendererOfWindowTitled(title);
    SDL_GetRendererOutputSize(renderer, &shot.width, &shot.height);
    SDL_GetWindowSize(sdlWindowTitled(title), &shot.windowWidth, &shot.windowHeight);
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.pixels.data(), shot.width * 4);
    return shot;
}

// Opens a window of 240 x 120 units at the scale given, draws text, a
// rectangle and a picture of pictureUnits units made of
// pictureUnits x scale pixels, and reads the frame back.
Frame drawScene(const std::string& title, float scale, int pictureUnits, float* scaleTaken = nullptr) {
    AnimationWindow window = scale == 1.0f ? AnimationWindow(20, 20, 240, 120, title)
                                           : AnimationWindow(20, 20, 240, 120, title, scale);
    if (scaleTaken != nullptr) {
        *scaleTaken = window.display_scale();
    }
    EXPECT_EQ(window.width(), 240);
    EXPECT_EQ(window.height(), 120);
    Vantor::Image picture = checkerboard(static_cast<int>(pictureUnits * window.display_scale()));
    window.keep_previous_frame(true);
    for (int frame = 0; frame < 2; ++frame) {
        window.draw_text({10, 10}, "Hg", Color::black, 20);
        window.draw_rectangle({100, 10}, 30, 20, Color::green);
        window.draw_image({150, 10}, picture, pictureUnits, pictureUnits);
        window.next_frame();
    }
    return readFrame(title);
}

// How many rows the dark ink of the text covers between columns left and right.
int inkHeight(const Frame& frame, int left, int right) {
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t pixel = frame.at(x, y);
            if ((pixel >> 16) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// How many pixels of the square at (left, top) differ from the checkerboard.
int checkerboardMismatches(const Frame& frame, int left, int top, int size) {
    int mismatches = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            mismatches += frame.at(left + x, top + y) != ((x + y) % 2 == 0 ? 0xFF0000u : 0x0000FFu) ? 1 : 0;
        }
    }
    return mismatches;
}

TEST(DisplayScale, AtTwiceTheResolutionTheWindowItsTextAndItsPicturesAreTwiceAsLargeAndSharp) {
    const Frame unscaled = drawScene("unscaled", 1.0f, 32);
    ASSERT_EQ(unscaled.width, 240);
    const int unscaledInk = inkHeight(unscaled, 10, 90);
    ASSERT_GT(unscaledInk, 10);

    const XftDpi dpi(192);
    EXPECT_EQ(AnimationWindow::desktop_display_scale(), 2.0f);
    float scale = 0.0f;
    const Frame scaled = drawScene("scaled twice", AnimationWindow::DESKTOP_SCALE, 32, &scale);
    EXPECT_EQ(scale, 2.0f);
    EXPECT_EQ(scaled.width, 480);
    EXPECT_EQ(scaled.height, 240);
    EXPECT_EQ(scaled.windowWidth, 480);
    EXPECT_EQ(scaled.windowHeight, 240);
    // Text baked at 40 pixels: twice as tall, give or take a pixel of each edge.
    const int scaledInk = inkHeight(scaled, 20, 180);
    EXPECT_GE(scaledInk, 2 * unscaledInk - 2);
    EXPECT_LE(scaledInk, 2 * unscaledInk + 2);
    // Shapes twice as large (Color::green is 0, 128, 0).
    EXPECT_EQ(scaled.at(200, 20), 0x008000u);
    EXPECT_EQ(scaled.at(259, 59), 0x008000u);
    EXPECT_NE(scaled.at(261, 61), 0x008000u);
    // The picture of 64 pixels at 32 units lands pixel for pixel at twice
    // its corner, neither stretched nor smoothed.
    EXPECT_EQ(checkerboardMismatches(scaled, 300, 20, 64), 0);
    // The unscaled window's picture, 32 pixels at 32 units, as well.
    EXPECT_EQ(checkerboardMismatches(unscaled, 150, 10, 32), 0);
}

TEST(DisplayScale, AtTheUnscaledResolutionAWindowFollowingTheDesktopDrawsWhatAnUnscaledOneDraws) {
    const Frame unscaled = drawScene("unscaled", 1.0f, 32);
    for (const int resolution : {0, 96}) {
        std::unique_ptr<XftDpi> dpi = resolution > 0 ? std::make_unique<XftDpi>(resolution) : nullptr;
        float scale = 0.0f;
        const Frame following = drawScene("following", AnimationWindow::DESKTOP_SCALE, 32, &scale);
        EXPECT_EQ(scale, 1.0f) << resolution;
        EXPECT_EQ(following.width, unscaled.width);
        EXPECT_EQ(following.height, unscaled.height);
        EXPECT_TRUE(following.pixels == unscaled.pixels) << "Xft.dpi " << resolution;
    }
}

// A scale set on an open window reaches all of it from the next frame on:
// the pointer and the input events tell layout units, text is baked at the
// new size and shapes are drawn at it.
TEST(DisplayScale, AScaleSetOnAnOpenWindowReachesItsInputTextAndShapes) {
    const int unscaledInk = inkHeight(drawScene("unscaled", 1.0f, 32), 10, 90);
    ASSERT_GT(unscaledInk, 10);

    AnimationWindow window(20, 20, 240, 120, "scaled later");
    window.set_display_scale(2.0f);
    window.next_frame();
    SDL_WarpMouseInWindow(sdlWindowTitled("scaled later"), 200, 100);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100);
    pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 100);
    window.keep_previous_frame(true);
    for (int frame = 0; frame < 2; ++frame) {
        window.draw_text({10, 10}, "Hg", Color::black, 20);
        window.draw_rectangle({100, 10}, 30, 20, Color::green);
        window.next_frame();
        if (frame == 0) {
            EXPECT_EQ(window.get_mouse_coordinates().x, 100);
            EXPECT_EQ(window.get_mouse_coordinates().y, 50);
            ASSERT_EQ(window.get_input_events().size(), 2u);
            EXPECT_EQ(window.get_input_events()[0].position.x, 100);
            EXPECT_EQ(window.get_input_events()[0].position.y, 50);
        }
    }
    const Frame scaled = readFrame("scaled later");
    EXPECT_EQ(scaled.width, 480);
    const int scaledInk = inkHeight(scaled, 20, 180);
    EXPECT_GE(scaledInk, 2 * unscaledInk - 2);
    EXPECT_LE(scaledInk, 2 * unscaledInk + 2);
    EXPECT_EQ(scaled.at(200, 20), 0x008000u);
    EXPECT_EQ(scaled.at(259, 59), 0x008000u);
    EXPECT_NE(scaled.at(261, 61), 0x008000u);
}

TEST(DisplayScale, ScalesAreTakenInQuarterStepsFromXftDpiGdkScaleOrTheProgram) {
    struct Case {
        int xftDpi;             // 0: not set
        const char* gdkScale;  // null: not set
        float expected;
    };
    for (const Case& c : {Case{144, nullptr, 1.5f}, Case{120, nullptr, 1.25f}, Case{110, nullptr, 1.25f},
                          Case{0, "2", 2.0f}, Case{96, "2", 2.0f}, Case{288, "2", 3.0f}, Case{0, "x", 1.0f}}) {
        std::unique_ptr<XftDpi> dpi = c.xftDpi > 0 ? std::make_unique<XftDpi>(c.xftDpi) : nullptr;
        if (c.gdkScale != nullptr) {
            setenv("GDK_SCALE", c.gdkScale, 1);
        }
        EXPECT_EQ(AnimationWindow::desktop_display_scale(), c.expected)
            << "Xft.dpi " << c.xftDpi << ", GDK_SCALE " << (c.gdkScale != nullptr ? c.gdkScale : "unset");
        unsetenv("GDK_SCALE");
    }

    // A scale of the program's own, rounded to quarters, and changed later:
    // the layout size stays, the pixels follow.
    AnimationWindow window(20, 20, 200, 100, "own scale", 1.4f);
    EXPECT_EQ(window.display_scale(), 1.5f);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sdlWindowTitled("own scale"), &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 150);
    window.set_display_scale(1.0f);
    window.next_frame();
    EXPECT_EQ(window.display_scale(), 1.0f);
    EXPECT_EQ(window.width(), 200);
    EXPECT_EQ(window.height(), 100);
    SDL_GetWindowSize(sdlWindowTitled("own scale"), &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
}

}  // namespace
