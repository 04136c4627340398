#pragma once

#include "render/RendererLifetime.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Vantor::internal {

// A texture made from a surface for one renderer, valid only with that
// renderer and only while it exists. Shared between the image cache and the
// images that draw it; the last holder destroys it, unless the renderer has
// already done so.
class RendererTexture {
public:
    // Holds no texture when SDL cannot make one (e.g. an empty surface).
    RendererTexture(SDL_Renderer* renderer, SDL_Surface* surface);

    RendererTexture(const RendererTexture&) = delete;
    RendererTexture& operator=(const RendererTexture&) = delete;

    // The texture, or null when there is none or its renderer is gone.
    SDL_Texture* get() const;
    // Whether this was made for that renderer and the renderer still exists.
    bool belongsTo(const SDL_Renderer* renderer) const;
    bool rendererIsGone() const;

private:
    struct Deleter {
        std::weak_ptr<const RendererLifetime> renderer;
        void operator()(SDL_Texture* texture) const;
    };

    std::unique_ptr<SDL_Texture, Deleter> texture;
};

}  // namespace Vantor::internal
