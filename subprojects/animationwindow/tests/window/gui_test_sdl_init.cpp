// SDL is initialised once per process: by the first window only. A binary of
// its own, so that no other test has initialised SDL before.
#include "AnimationWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(SdlInitialisation, OnlyTheFirstWindowInitialisesSDL) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0u);
    Vantor::AnimationWindow first(0, 0, 100, 100, "first");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO), SDL_INIT_VIDEO | SDL_INIT_AUDIO);
    first.destroy();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO), SDL_INIT_VIDEO | SDL_INIT_AUDIO)
        << "destroying a window does not shut SDL down";
    {
        Vantor::AnimationWindow second(0, 0, 100, 100, "second");
        Vantor::AnimationWindow third(0, 0, 100, 100, "third");
    }
    // SDL counts its initialisations: one shut-down undoes exactly one.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0u) << "a later window initialised SDL again";
}

}  // namespace
