#pragma once

#include <memory>

struct SDL_Renderer;

namespace Vantor::internal {

// Stands for one renderer for exactly as long as that renderer exists.
//
// SDL destroys every texture of a renderer together with the renderer, and a
// later renderer may be given the same address. So whatever keeps a texture
// beyond a frame remembers its renderer through this token, not through the
// address: once the token has expired the texture is gone and must neither be
// destroyed again nor drawn.
struct RendererLifetime {
    SDL_Renderer* renderer = nullptr;
};

// The token of a live renderer, made at the first request for it. Empty for a
// null renderer and during process exit.
std::weak_ptr<const RendererLifetime> lifetimeOf(SDL_Renderer* renderer);

// Expires the renderer's token. Whoever destroys a renderer that may have
// drawn images calls this first (the window does so in its destroy()).
void rendererIsBeingDestroyed(SDL_Renderer* renderer);

}  // namespace Vantor::internal
