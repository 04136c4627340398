#pragma once

#include <memory>

struct SDL_Texture;

namespace Vantor::internal {

// A texture owned by one object and destroyed with it. Its owner makes sure it
// goes before the renderer that made it: SDL frees a renderer's textures with
// the renderer. (Textures that may outlive their renderer are RendererTexture.)
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using UniqueTexture = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace Vantor::internal
