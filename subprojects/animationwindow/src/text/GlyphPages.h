#pragma once

#include "render/UniqueTexture.h"

#include <imgui.h>

#include <cstddef>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace Vantor::internal {

// Large textures that the baked fonts share. Each font is still baked into an
// atlas of its own; its pixels are then copied into a free block of a page
// and its glyphs are pointed there. Text in many fonts then draws from one
// texture, and the renderer need not switch textures from one text to the
// next.
//
// Blocks are packed in shelves, left to right, a new shelf below the last.
// A font that fits no page gets a new one; a font larger than a page gets a
// new page enlarged to hold it.
class GlyphPages {
public:
    static constexpr int defaultPageSize = 2048;

    // pageSize: the width and height of a page, in pixels; the renderer's
    // largest texture may make pages smaller.
    explicit GlyphPages(int pageSize = defaultPageSize);

    // Copies the built atlas's pixels into a page, moves the atlas's UVs
    // (glyphs, white pixel, baked lines) into the page and makes the page
    // its texture. Throws std::runtime_error when no page texture can be
    // made; the atlas is unchanged then.
    void place(SDL_Renderer* renderer, ImFontAtlas& atlas);
    // The same, on the page whose texture is `page` only: glyphs added to a
    // font must lie on the texture the font is drawn from. False, with the
    // atlas unchanged, when that page has no room left.
    bool placeOnPage(ImFontAtlas& atlas, ImTextureID page);

    // Destroys every page. Must run while the renderer still exists.
    void release();

    std::size_t pageCount() const;

private:
    struct Page {
        UniqueTexture texture;
        int width = 0;
        int height = 0;
        // The open shelf: its top, its height so far and where its free
        // space starts.
        int shelfTop = 0;
        int shelfHeight = 0;
        int shelfEnd = 0;
        // Rows above this have defined texels.
        int clearedHeight = 0;
    };
    struct Block {
        Page* page = nullptr;
        int x = 0;
        int y = 0;
    };

    Block reserve(SDL_Renderer* renderer, int width, int height);
    static void copyInto(const Block& block, ImFontAtlas& atlas);
    static bool reserveOnPage(Page& page, int width, int height, Block& block);
    static void clearRowsUpTo(Page& page, int bottom);
    Page& addPage(SDL_Renderer* renderer, int width, int height);
    int pageSizeFor(SDL_Renderer* renderer) const;

    int pageSize;
    std::vector<Page> pages;
};

}  // namespace Vantor::internal
