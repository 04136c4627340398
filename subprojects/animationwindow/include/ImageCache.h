#pragma once

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Vantor {

namespace internal {
class RendererTexture;
}  // namespace internal

// Decoded image files, one entry per path for the whole process, so that a
// file is read once however many images show it. Each entry holds the
// decoded surface and the textures made from it, one per renderer that drew
// the path (a texture can only be drawn by the renderer that made it).
//
// Paths are compared as path values, as given: a relative and an absolute
// path of one file are two entries. Entries stay until the process ends.
class ImageCache {
public:
    // Constant: the process-wide cache is ready before any dynamic
    // initialisation, so images may be loaded by initialisers of globals.
    constexpr ImageCache() noexcept = default;
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The texture of the path for this renderer. A path met for the first
    // time keeps the given surface; a known path keeps its own and ignores the
    // given one. The texture is made when this renderer has none for the path
    // yet; when SDL cannot make it the failure is remembered, and the texture
    // holds nothing. Null for a null renderer or a new path without a surface.
    std::shared_ptr<const internal::RendererTexture> insert(SDL_Renderer* renderer,
                                                            const std::shared_ptr<SDL_Surface>& surface,
                                                            const std::filesystem::path& path);

    // Null when the path has no entry.
    std::shared_ptr<SDL_Surface> getSurface(const std::filesystem::path& path) const;
    // Null when the path has no texture for that renderer.
    SDL_Texture* getTexture(const std::filesystem::path& path, const SDL_Renderer* renderer) const;

    // Whether the cache holds (and so owns) the texture or surface.
    bool isTextureCached(const SDL_Texture* texture) const;
    bool isSurfaceCached(const SDL_Surface* surface) const;

private:
    struct Entry {
        std::shared_ptr<SDL_Surface> surface;
        std::vector<std::shared_ptr<const internal::RendererTexture>> textures;
    };
    struct Contents {
        std::unordered_map<std::filesystem::path, Entry> entries;
        std::unordered_set<const SDL_Surface*> cachedSurfaces;
    };

    // Made at the first insert; until then the cache is empty.
    std::unique_ptr<Contents> contents;
};

}  // namespace Vantor
