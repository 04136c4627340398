// The GUI test harness itself: a private Xvfb that takes a real SDL window
// with an accelerated, vsynced renderer whose pixels can be read back.
#include "XvfbEnvironment.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

TEST(GuiTestHarness, RendersIntoAPrivateXvfbAndReadsPixelsBack) {
    ASSERT_FALSE(Vantor::testing::XvfbEnvironment::display().empty());
    EXPECT_STREQ(std::getenv("DISPLAY"), Vantor::testing::XvfbEnvironment::display().c_str());

    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("harness", 10, 10, 64, 48, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();

    SDL_SetRenderDrawColor(renderer, 12, 34, 56, 255);
    SDL_RenderClear(renderer);
    std::uint32_t pixel = 0;
    const SDL_Rect probe{20, 20, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
    EXPECT_EQ(pixel, 0xFF0C2238u);

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
