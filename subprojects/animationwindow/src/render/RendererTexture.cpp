/*
 * Makes a texture from a surface and ties its use and destruction to the life of its renderer,
 * watched through a weak token kept in the deleter.
 */
#include "render/RendererTexture.h"

#include <SDL.h>

namespace Vantor::internal {

namespace {

SDL_Texture* createTexture(SDL_Renderer* renderer, const std::weak_ptr<const RendererLifetime>& lifetime,
                           SDL_Surface* surface) {
    // Without a token nobody could tell later whether the texture still
    // exists, so none is made.
    if (lifetime.expired() || surface == nullptr) {
        return nullptr;
    }
    return SDL_CreateTextureFromSurface(renderer, surface);
}

}  // namespace

void RendererTexture::Deleter::operator()(SDL_Texture* doomed) const {
    if (!renderer.expired()) {
        SDL_DestroyTexture(doomed);
    }
}

RendererTexture::RendererTexture(SDL_Renderer* renderer, SDL_Surface* surface)
    : texture(nullptr, Deleter{lifetimeOf(renderer)}) {
    // The deleter must hold the token before this line: createTexture checks that same copy, and
    // reset() keeps the deleter for the new texture.
    texture.reset(createTexture(renderer, texture.get_deleter().renderer, surface));
}

SDL_Texture* RendererTexture::get() const {
    return rendererIsGone() ? nullptr : texture.get();
}

bool RendererTexture::belongsTo(const SDL_Renderer* renderer) const {
    // Locking keeps the token alive while its address is compared.
    const auto owner = texture.get_deleter().renderer.lock();
    return owner && owner->renderer == renderer;
}

bool RendererTexture::rendererIsGone() const {
    return texture.get_deleter().renderer.expired();
}

}  // namespace Vantor::internal
