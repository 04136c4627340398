#include "window/FrameLoop.h"

#include "render/SharedSurface.h"
#include "render/UniqueTexture.h"
#include "widgets/GuiLayer.h"
#include "window/SleepDuration.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace Vantor::internal {

std::chrono::microseconds sleepDuration(double seconds) {
    const double microseconds = std::trunc(seconds * 1000000.0);
    if (!(microseconds > 0.0)) {
        return std::chrono::microseconds{0};
    }
    // Beyond about 292,000 years the count is capped; nobody waits that long.
    constexpr double LONGEST = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
    return std::chrono::microseconds{static_cast<std::int64_t>(std::min(microseconds, LONGEST))};
}

void FrameLoop::waitForClose() {
    // GUI content drawn so far belongs to the frame that is kept.
    gui.render();
    gui.beginFrame();

    // Read in the display's pixels, put back over the window's layout size.
    const Point layoutSize = size();
    Point pixels{0, 0};
    if (renderer) {
        SDL_GetRendererOutputSize(renderer.get(), &pixels.x, &pixels.y);
    }
    UniqueSurface capture(
        SDL_CreateRGBSurface(0, pixels.x, pixels.y, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000));
    UniqueTexture frame;
    if (capture && renderer &&
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, capture->pixels, capture->pitch) == 0) {
        frame.reset(SDL_CreateTextureFromSurface(renderer.get(), capture.get()));
        if (frame) {
            // The frame is put back exactly as it was read, not blended.
            SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
        }
    }
    // Without a capture the window still waits for its close, on a cleared
    // background.
    const SDL_Rect destination{0, 0, layoutSize.x, layoutSize.y};
    while (!closeRequested) {
        nextFrame();
        if (frame && renderer) {
            SDL_RenderCopy(renderer.get(), frame.get(), nullptr, &destination);
        }
    }
    // The texture belongs to the renderer, which destroy() releases.
    frame.reset();
    capture.reset();
    destroy();
}

}  // namespace Vantor::internal
