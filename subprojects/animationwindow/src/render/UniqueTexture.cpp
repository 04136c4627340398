/*
 * Destroys a texture through SDL when its UniqueTexture lets go.
 */
#include "render/UniqueTexture.h"

#include <SDL.h>

namespace Vantor::internal {

void TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

}  // namespace Vantor::internal
