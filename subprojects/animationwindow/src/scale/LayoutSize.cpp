/*
 * Asks SDL for the renderer's output size in pixels, then divides it by the display scale.
 */
#include "scale/LayoutSize.h"

#include <SDL.h>

#include <cmath>

namespace Vantor::internal {

Point layoutSizeOf(SDL_Renderer* renderer, float displayScale) {
    Point size{0, 0};
    if (renderer != nullptr) {
        SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    }
    if (displayScale != 1.0f) {
        // Rounds to nearest instead of truncating: 1000 pixels at scale 1.5 give 666.67, so 667.
        size = {static_cast<int>(std::lround(size.x / displayScale)),
                static_cast<int>(std::lround(size.y / displayScale))};
    }
    return size;
}

}  // namespace Vantor::internal
