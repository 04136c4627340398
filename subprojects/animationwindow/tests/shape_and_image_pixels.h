#pragma once

// Reading back what a window has drawn, for the shape and image tests.

#include "Color.h"

#include <SDL.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace Vantor {

// How GoogleTest shows a color in a failure message.
inline void PrintTo(const Color& color, std::ostream* out) {
    *out << "Color(" << int{color.redChannel} << ", " << int{color.greenChannel} << ", " << int{color.blueChannel}
         << ", " << int{color.alphaChannel} << ")";
}

}  // namespace Vantor

namespace Vantor::testing {

// A window keeps its renderer to itself; SDL hands it out for the window,
// which is found by its title. The newest window of that title wins.
inline SDL_Renderer* rendererOfWindowTitled(const std::string& title) {
    SDL_Renderer* found = nullptr;
    for (std::uint32_t id = 1; id < (1u << 16); id++) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && title == SDL_GetWindowTitle(window)) {
            found = SDL_GetRenderer(window);
        }
    }
    return found;
}

// The color of one pixel of the frame being drawn (before next_frame
// presents it), or of the last frame when it is kept.
inline Color pixelAt(SDL_Renderer* renderer, int x, int y) {
    std::uint32_t argb = 0;
    const SDL_Rect probe{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_ARGB8888, &argb, sizeof argb) != 0) {
        return Color::transparent;
    }
    return Color(static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                 static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24));
}

}  // namespace Vantor::testing
