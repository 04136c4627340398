/*
 * Keeps one surface for each image path and, beside it, one texture for each renderer that has
 * drawn it, so that images of the same file share both. insert is what fills the cache; the other
 * functions only look things up. The contents are created by the first insert with a renderer,
 * which is why each lookup first checks that they exist.
 */
#include "ImageCache.h"

#include "render/RendererTexture.h"
#include "render/SharedSurface.h"

#include <SDL.h>

#include <algorithm>

namespace Vantor {

std::shared_ptr<const internal::RendererTexture> ImageCache::insert(SDL_Renderer* renderer,
                                                                    const internal::SharedSurface& surface,
                                                                    const std::filesystem::path& path) {
    if (renderer == nullptr) {
        return {};
    }
    if (!contents) {
        contents = std::make_unique<Contents>();
    }
    auto& entries = contents->entries;
    // An existing entry is left as it is, so the surface of the first insert stays in use even if
    // a later image brings its own decoded copy.
    auto [position, isNewPath] = entries.try_emplace(path);
    Entry& entry = position->second;
    if (isNewPath) {
        if (!surface) {
            // Left in place, an entry without a surface would pass for a known path at the next
            // insert, and its surface would never be filled in.
            entries.erase(position);
            return {};
        }
        entry.surface = surface;
        // A second record by address, which spares isSurfaceCached a walk through the entries. The
        // entry's share keeps the surface alive, so the address is not reused meanwhile.
        contents->cachedSurfaces.insert(surface.get());
    }

    // Textures of closed windows are already gone; only their records remain.
    std::erase_if(entry.textures, [](const auto& texture) { return texture->rendererIsGone(); });
    const auto existing = std::find_if(entry.textures.begin(), entry.textures.end(),
                                       [renderer](const auto& texture) { return texture->belongsTo(renderer); });
    if (existing != entry.textures.end()) {
        return *existing;
    }
    // Made from the entry's surface and not from the argument, so the textures of a path show the
    // same picture in each window.
    auto made = std::make_shared<const internal::RendererTexture>(renderer, entry.surface.get());
    entry.textures.push_back(made);
    return made;
}

// An empty result means that the path is not cached; the Image constructor then decodes the file
// itself.
internal::SharedSurface ImageCache::getSurface(const std::filesystem::path& path) const {
    if (!contents) {
        return nullptr;
    }
    const auto entry = contents->entries.find(path);
    return entry == contents->entries.end() ? nullptr : entry->second.surface;
}

SDL_Texture* ImageCache::getTexture(const std::filesystem::path& path, const SDL_Renderer* renderer) const {
    if (!contents) {
        return nullptr;
    }
    const auto entry = contents->entries.find(path);
    if (entry == contents->entries.end()) {
        return nullptr;
    }
    // A path can be cached without a texture for this renderer; the answer is then null, and
    // nothing is created.
    for (const auto& texture : entry->second.textures) {
        if (texture->belongsTo(renderer)) {
            return texture->get();
        }
    }
    return nullptr;
}

bool ImageCache::isTextureCached(const SDL_Texture* texture) const {
    if (texture == nullptr || !contents) {
        return false;
    }
    // Compared only against live textures: the address of one that died with
    // its renderer may since have been given to a texture the cache never saw.
    return std::any_of(contents->entries.begin(), contents->entries.end(), [texture](const auto& entry) {
        return std::any_of(entry.second.textures.begin(), entry.second.textures.end(),
                           [texture](const auto& cached) { return cached->get() == texture; });
    });
}

bool ImageCache::isSurfaceCached(const SDL_Surface* surface) const {
    return surface != nullptr && contents && contents->cachedSurfaces.contains(surface);
}

}  // namespace Vantor
