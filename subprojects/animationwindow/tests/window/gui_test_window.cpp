// The window's life: construction and its failures, clearing and keeping
// frames, the background color, closing and destroying; whether it has a
// display to show on.
#include "AnimationWindow.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Point;
using Vantor::testing::countPixels;
using Vantor::testing::pixelAt;
using Vantor::testing::rendererOfWindowTitled;
using Vantor::testing::sdlWindowTitled;

// Compared for exact equality with pixels read back from the renderer. All three are opaque, so
// blending with what lies beneath can't shift them.
const Color red(255, 0, 0, 255);
const Color blue(0, 0, 255, 255);
const Color white(255, 255, 255, 255);

TEST(Window, OpensAtItsPositionAndSizeClearedToWhite) {
    ::testing::internal::CaptureStdout();
    // The renderer line is printed during construction, so the capture has to start before this
    // and end right after it.
    AnimationWindow window(40, 30, 320, 240, "opened");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Created an SDL renderer with name: opengl\n");
    SDL_Window* sdlWindow = sdlWindowTitled("opened");
    ASSERT_NE(sdlWindow, nullptr);
    int x = 0;
    int y = 0;
    // 40 and 30 differ from each other and from 0, so swapped or ignored coordinates would show.
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    EXPECT_EQ(window.width(), 320);
    EXPECT_EQ(window.height(), 240);
    const Point size = window.getWindowDimensions();
    EXPECT_EQ(size.x, 320);
    EXPECT_EQ(size.y, 240);
    EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_RESIZABLE, 0u);
    SDL_Renderer* renderer = SDL_GetRenderer(sdlWindow);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    EXPECT_NE(info.flags & SDL_RENDERER_PRESENTVSYNC, 0u);
    // No frame has run yet, so the constructor itself must have cleared all 320 * 240 = 76800
    // pixels.
    EXPECT_EQ(countPixels(renderer, {0, 0, 320, 240}, white), 320 * 240);
    EXPECT_FALSE(window.should_close());
}

TEST(Window, EveryFrameStartsClearedToTheBackgroundUnlessTheFrameIsKept) {
    AnimationWindow window(0, 0, 200, 150, "clearing");
    SDL_Renderer* renderer = rendererOfWindowTitled("clearing");
    window.draw_rectangle({10, 10}, 50, 50, red);
    // Shapes reach the render target when they are drawn, so they can be read back before
    // next_frame(). Afterwards the same spot holds the cleared start of the following frame.
    EXPECT_EQ(pixelAt(renderer, 20, 20), red);
    window.next_frame();
    EXPECT_EQ(pixelAt(renderer, 20, 20), white) << "cleared after the frame";

    // Red is drawn only before the first of the two frames, so finding it after the second proves
    // that neither cleared it.
    window.keep_previous_frame(true);
    window.draw_rectangle({10, 10}, 50, 50, red);
    window.next_frame();
    window.draw_rectangle({100, 10}, 50, 50, blue);
    window.next_frame();
    EXPECT_EQ(pixelAt(renderer, 20, 20), red) << "kept from two frames ago";
    EXPECT_EQ(pixelAt(renderer, 110, 20), blue);

    // Turning it off erases nothing by itself here; the check comes after next_frame(), which must
    // clear both kept squares.
    window.keep_previous_frame(false);
    window.next_frame();
    EXPECT_EQ(pixelAt(renderer, 20, 20), white);
    EXPECT_EQ(pixelAt(renderer, 110, 20), white);
}

TEST(Window, SettingTheBackgroundErasesTheFrameAndColorsTheNextOnes) {
    AnimationWindow window(0, 0, 200, 150, "background");
    SDL_Renderer* renderer = rendererOfWindowTitled("background");
    const Color teal(0, 128, 128, 255);
    window.draw_rectangle({10, 10}, 50, 50, red);
    window.setBackgroundColor(teal);
    EXPECT_EQ(pixelAt(renderer, 20, 20), teal) << "erased at once";
    window.draw_rectangle({100, 10}, 50, 50, blue);
    EXPECT_EQ(pixelAt(renderer, 110, 20), blue) << "drawing after it stays";
    // The blue square is gone as well: all 200 * 150 = 30000 pixels are teal, so the clear after a
    // frame uses the new color, not white.
    window.next_frame();
    EXPECT_EQ(countPixels(renderer, {0, 0, 200, 150}, teal), 200 * 150);
}

TEST(Window, CloseIsSeenAtOnceAndFramesStillWork) {
    AnimationWindow window(0, 0, 100, 100, "closing");
    window.close();
    EXPECT_TRUE(window.should_close());
    // Running a frame must not reset the request, or a loop that tests should_close() after
    // next_frame() would miss it.
    window.next_frame();
    EXPECT_TRUE(window.should_close());
}

TEST(Window, AQuitEventRequestsTheClose) {
    AnimationWindow window(0, 0, 100, 100, "quit event");
    Vantor::testing::pushQuit();
    EXPECT_FALSE(window.should_close()) << "events arrive with the next frame";
    window.next_frame();
    EXPECT_TRUE(window.should_close());
}

TEST(Window, DestroyReleasesTheWindowOnceHoweverOftenItIsCalled) {
    // Held by pointer so that the destructor can run at a chosen moment, before the next window
    // opens.
    auto window = std::make_unique<AnimationWindow>(0, 0, 100, 100, "destroyed");
    ASSERT_NE(sdlWindowTitled("destroyed"), nullptr);
    window->destroy();
    EXPECT_EQ(sdlWindowTitled("destroyed"), nullptr);
    // ImGui's current context is global to the process; one left behind would outlive its window
    // and still be current when the next opens.
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    window->destroy();
    EXPECT_EQ(window->width(), 0);
    window.reset();  // the destructor destroys once more
    AnimationWindow next(0, 0, 100, 100, "after destroyed");
    EXPECT_NE(sdlWindowTitled("after destroyed"), nullptr);
}

TEST(Window, AQuitEventQueuedAtDestroyIsStillRecorded) {
    AnimationWindow window(0, 0, 100, 100, "quit at destroy");
    Vantor::testing::pushQuit();
    // No frame runs between the push and this call, so destroy() itself has to take the event from
    // the queue. The answer must also stay readable once the window is gone.
    window.destroy();
    EXPECT_TRUE(window.should_close());
}

TEST(Window, TooLargeAWindowIsAFailureWithSDLsReasonAndLeavesNothingBehind) {
    try {
        // When a constructor throws, the object's destructor never runs, so the constructor must
        // release what it had already set up. The checks after the catch depend on that.
        AnimationWindow window(0, 0, 100000, 100, "too large");
        FAIL() << "the window was created";
    } catch (const std::runtime_error& error) {
        // SDL_GetError() is read only now, after the clean-up, so releasing things on the failure
        // path must not replace SDL's error text.
        EXPECT_EQ(std::string(error.what()),
                  std::string("Failed to create an AnimationWindow: The SDL backend could not open a new window.\n"
                              "Error details: ") +
                      SDL_GetError());
    }
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    AnimationWindow window(0, 0, 100, 100, "after failure");
    EXPECT_NE(sdlWindowTitled("after failure"), nullptr);
}

// Without any OpenGL library no accelerated renderer can be made: the window
// that was already open is released again.
TEST(Window, ARendererFailureReleasesTheOpenedWindow) {
    // The final 1 overwrites a value already in the environment, so the bad paths apply on every
    // machine.
    setenv("SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so", 1);
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
    setenv("SDL_OPENGL_ES_DRIVER", "/nonexistent/libGLESv2.so", 1);
    // Stays empty if nothing is thrown, and the prefix check below then fails.
    std::string message;
    try {
        AnimationWindow window(0, 0, 100, 100, "no renderer");
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    // Must come before the last window of this test, which needs a working renderer again.
    unsetenv("SDL_OPENGL_LIBRARY");
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    unsetenv("SDL_OPENGL_ES_DRIVER");
    // rfind with position 0 can match only at the start, so this is a prefix test: 0 if the
    // message begins with the text, npos otherwise. SDL's own reason after it is left unchecked.
    EXPECT_EQ(message.rfind("Failed to create an AnimationWindow: The SDL backend could not create a renderer.\n"
                            "Error details: ",
                            0),
              0u)
        << message;
    EXPECT_EQ(sdlWindowTitled("no renderer"), nullptr);
    AnimationWindow window(0, 0, 100, 100, "renderer after failure");
    EXPECT_NE(rendererOfWindowTitled("renderer after failure"), nullptr);
}

// A window on the X server is seen; SDL's offscreen driver, to which it
// falls back without a display, opens windows that nobody sees.
TEST(WindowDisplay, AWindowOnTheXServerIsNotHeadless) {
    // is_headless() is static and takes no window; this one is kept open so that SDL has a video
    // driver running when it is asked.
    AnimationWindow window(0, 0, 100, 100, "shown");
    EXPECT_FALSE(AnimationWindow::is_headless());
}

// SDL picks its driver once per process: the offscreen window opens in a
// process of its own, the test binary started again for this test alone.
TEST(WindowDisplayDeathTest, AWindowOnTheOffscreenDriverIsHeadless) {
    // The "fast" style merely forks, and the child would inherit an SDL that earlier tests had
    // already initialised with another driver.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child alone, so the changed environment never reaches the other tests.
    // The result comes back as the exit code, 0 for headless and 1 for not; std::exit ends the
    // child without running the destructor of the local window.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            AnimationWindow offscreen(0, 0, 100, 100, "offscreen");
            std::exit(AnimationWindow::is_headless() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
