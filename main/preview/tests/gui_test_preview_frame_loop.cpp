// A window's frame loop with page previews, as the tool will have it: it
// takes finished pictures each frame and uploads them to textures as they
// are. It keeps presenting frames while a heavy page renders, and the
// pictures show their pages' colours on screen.

#include "AnimationWindow.h"
#include "preview/tests/PreviewTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace previewtest;
using namespace std::chrono_literals;
using preview::PagePreviews;
using preview::PreviewBox;

namespace {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

// A picture as a texture: the pixels are in the texture's own format.
Texture upload(SDL_Renderer* renderer, const preview::PagePixels& pixels) {
    Texture texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                      pixels.height));
    if (texture) {
        SDL_UpdateTexture(texture.get(), nullptr, pixels.argb.data(), pixels.width * 4);
    }
    return texture;
}

Rgb screenPixel(SDL_Renderer* renderer, int x, int y) {
    std::uint32_t argb = 0;
    const SDL_Rect probe{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_ARGB8888, &argb, sizeof argb);
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff), static_cast<int>(argb & 0xff)};
}

TEST(PreviewFrameLoop, KeepsPresentingFramesWhileAHeavyPageRenders) {
    ScratchDir scratch;
    ColourPage heavy;
    heavy.translucentGroups = 20000;
    writeColourPdf(scratch / "heavy.pdf", {solidPage(colourOfPage(1)), heavy, solidPage(colourOfPage(3))});

    Vantor::AnimationWindow window(50, 50, 300, 200, "preview frame loop");
    SDL_Window* sdlWindow = nullptr;
    for (std::uint32_t id = 1; id < 64 && !sdlWindow; ++id) {
        SDL_Window* candidate = SDL_GetWindowFromID(id);
        if (candidate && std::string(SDL_GetWindowTitle(candidate)) == "preview frame loop") {
            sdlWindow = candidate;
        }
    }
    ASSERT_NE(sdlWindow, nullptr);
    SDL_Renderer* renderer = SDL_GetRenderer(sdlWindow);
    ASSERT_NE(renderer, nullptr);

    auto options = testOptions();
    options.timeLimits.page = 120s;  // heavy, not hung, however slow the machine
    PagePreviews previews(options);
    previews.setDocument(scratch / "heavy.pdf", sys::Secret());
    const PreviewBox box{40, 60};
    previews.want({1, 2, 3}, box);

    std::map<int, Texture> textures;
    std::map<int, int> arrivedAtFrame;
    int frame = 0;
    const auto giveUp = std::chrono::steady_clock::now() + 180s;
    while (arrivedAtFrame.size() < 3 && std::chrono::steady_clock::now() < giveUp) {
        for (const auto& finished : previews.takeFinished()) {
            arrivedAtFrame[finished.page] = frame;
            if (finished.pixels) {
                textures[finished.page] = upload(renderer, *finished.pixels);
            }
        }
        for (const auto& [page, texture] : textures) {
            const SDL_Rect where{10 + (page - 1) * 50, 10, box.width, box.height};
            SDL_RenderCopy(renderer, texture.get(), nullptr, &where);
        }
        window.next_frame();
        ++frame;
    }
    ASSERT_EQ(arrivedAtFrame.size(), 3u);
    // The heavy page came after the first and the frames went on meanwhile.
    EXPECT_GT(arrivedAtFrame[2] - arrivedAtFrame[1], 10)
        << "frames presented while the heavy page rendered: " << arrivedAtFrame[2] - arrivedAtFrame[1];
    EXPECT_EQ(textures.size(), 3u);

    // One more frame, read back before it is presented: each page's picture
    // is on screen in its colour.
    for (const auto& [page, texture] : textures) {
        const SDL_Rect where{10 + (page - 1) * 50, 10, box.width, box.height};
        SDL_RenderCopy(renderer, texture.get(), nullptr, &where);
    }
    EXPECT_TRUE(near(screenPixel(renderer, 10 + 20, 10 + 30), colourOfPage(1))) << screenPixel(renderer, 30, 40);
    EXPECT_TRUE(near(screenPixel(renderer, 110 + 20, 10 + 30), colourOfPage(3))) << screenPixel(renderer, 130, 40);
    window.next_frame();
}

}  // namespace
