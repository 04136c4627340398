#pragma once

#include <SDL.h>

#include <memory>

namespace Vantor::internal {

// An image surface may be held by the image cache and by several images at
// once; the last holder frees it.
using SharedSurface = std::shared_ptr<SDL_Surface>;

inline SharedSurface adoptSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return {};
    }
    return SharedSurface(surface, SDL_FreeSurface);
}

// For surfaces that live only within one function, like a decoder's output.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using UniqueSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace Vantor::internal
