// Composing a picture in memory: filling parts of it and pasting other
// pictures into it, with SDL's own blitters. The texture catches up at the
// next draw (Image::load).
#include "Image.h"

#include "render/RendererTexture.h"
#include "render/SharedSurface.h"

#include <SDL.h>

namespace Vantor {

namespace {

// A surface that reads another's pixels without owning them, so that its
// blend mode can be set without touching the other (which a file's images
// may share).
internal::UniqueSurface viewOf(SDL_Surface& surface) {
    return internal::UniqueSurface(SDL_CreateRGBSurfaceWithFormatFrom(surface.pixels, surface.w, surface.h, 32,
                                                                      surface.pitch, surface.format->format));
}

}  // namespace

bool Image::makeSurfaceOwn() {
    if (!surface) {
        return false;
    }
    // A file's surface is shared with the cache and the file's other images.
    if (source == State::from_file || surface.use_count() > 1) {
        internal::SharedSurface copy = internal::adoptSurface(SDL_DuplicateSurface(surface.get()));
        if (!copy) {
            return false;
        }
        cleanupTexture();
        surface = std::move(copy);
        state = State::from_pixels;
        source = State::from_pixels;
    }
    return true;
}

void Image::surfaceEdited() {
    textureIsBehind = texture != nullptr;
}

void Image::fillRectangle(Point topLeft, int fillWidth, int fillHeight, Color color) {
    if (fillWidth <= 0 || fillHeight <= 0 || !makeSurfaceOwn()) {
        return;
    }
    SDL_Rect area{topLeft.x, topLeft.y, fillWidth, fillHeight};
    if (color.alphaChannel == 255) {
        // SDL_FillRect clips to the surface.
        SDL_FillRect(surface.get(), &area,
                     SDL_MapRGBA(surface->format, color.redChannel, color.greenChannel, color.blueChannel, 255));
    } else {
        // A single pixel of the color, stretched over the area and blended.
        const internal::UniqueSurface paint(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, GetPixelFormat()));
        if (!paint) {
            return;
        }
        *static_cast<Uint32*>(paint->pixels) =
            SDL_MapRGBA(paint->format, color.redChannel, color.greenChannel, color.blueChannel, color.alphaChannel);
        SDL_SetSurfaceBlendMode(paint.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(paint.get(), nullptr, surface.get(), &area);
    }
    surfaceEdited();
}

void Image::paste(const Image& pasted, Point topLeft, int pasteWidth, int pasteHeight, ImageScaling pasteScaling) {
    if (&pasted == this || !pasted.surface || pasted.width <= 0 || pasted.height <= 0) {
        return;
    }
    if (pasteWidth <= 0 || pasteHeight <= 0) {
        pasteWidth = pasted.width;
        pasteHeight = pasted.height;
    }
    if (!makeSurfaceOwn()) {
        return;
    }
    const internal::UniqueSurface from = viewOf(*pasted.surface);
    if (!from) {
        return;
    }
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
    SDL_Rect area{topLeft.x, topLeft.y, pasteWidth, pasteHeight};
    if (pasteScaling == ImageScaling::smooth && (pasteWidth != pasted.width || pasteHeight != pasted.height)) {
        // The smooth stretch takes no clipping: stretched whole first, then
        // copied, which clips.
        const internal::UniqueSurface stretched(
            SDL_CreateRGBSurfaceWithFormat(0, pasteWidth, pasteHeight, 32, GetPixelFormat()));
        if (!stretched || SDL_SoftStretchLinear(from.get(), nullptr, stretched.get(), nullptr) != 0) {
            return;
        }
        SDL_SetSurfaceBlendMode(stretched.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(stretched.get(), nullptr, surface.get(), &area);
    } else {
        SDL_BlitScaled(from.get(), nullptr, surface.get(), &area);
    }
    surfaceEdited();
}

}  // namespace Vantor
