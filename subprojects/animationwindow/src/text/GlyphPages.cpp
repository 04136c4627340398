#include "text/GlyphPages.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Vantor::internal {

namespace {

constexpr int bytesPerPixel = 4;
// The GUI's atlases are transparent white where no glyph lies, written as
// its own packed colours; a linearly filtering renderer blends a glyph's edge
// with such texels, so the unused parts of a page are the same.
constexpr ImU32 transparentWhite = IM_COL32(255, 255, 255, 0);

struct UvMapping {
    ImVec2 offset;  // of the atlas's top left corner, in page UVs
    ImVec2 scale;   // one atlas UV unit in page UVs

    float u(float atlasU) const { return offset.x + atlasU * scale.x; }
    float v(float atlasV) const { return offset.y + atlasV * scale.y; }
};

void moveGlyphs(ImFont& font, const UvMapping& mapping) {
    // FallbackGlyph points into Glyphs, so it moves with them.
    for (ImFontGlyph& glyph : font.Glyphs) {
        glyph.U0 = mapping.u(glyph.U0);
        glyph.V0 = mapping.v(glyph.V0);
        glyph.U1 = mapping.u(glyph.U1);
        glyph.V1 = mapping.v(glyph.V1);
    }
}

// Every UV the GUI reads from an atlas: its fonts' glyphs, the white pixel
// that panels and widgets fill with, and the baked lines, which the GUI
// takes from the current font's atlas whenever its own atlas has them.
void moveUvs(ImFontAtlas& atlas, const UvMapping& mapping, int pageWidth, int pageHeight) {
    for (ImFont* font : atlas.Fonts) {
        moveGlyphs(*font, mapping);
    }
    atlas.TexUvWhitePixel = ImVec2(mapping.u(atlas.TexUvWhitePixel.x), mapping.v(atlas.TexUvWhitePixel.y));
    for (ImVec4& line : atlas.TexUvLines) {
        line = ImVec4(mapping.u(line.x), mapping.v(line.y), mapping.u(line.z), mapping.v(line.w));
    }
    atlas.TexUvScale = ImVec2(1.0f / static_cast<float>(pageWidth), 1.0f / static_cast<float>(pageHeight));
}

}  // namespace

GlyphPages::GlyphPages(int size) : pageSize(size) {
    if (size <= 0) {
        throw std::invalid_argument("A glyph page needs a size of at least 1 pixel.");
    }
}

namespace {

// The built atlas's pixels; throws when it has none.
struct AtlasPixels {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;

    explicit AtlasPixels(ImFontAtlas& atlas) {
        atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
        if (pixels == nullptr || width <= 0 || height <= 0) {
            throw std::runtime_error("The font atlas has no pixels to place.");
        }
    }
};

}  // namespace

void GlyphPages::place(SDL_Renderer* renderer, ImFontAtlas& atlas) {
    const AtlasPixels atlasPixels(atlas);
    copyInto(reserve(renderer, atlasPixels.width, atlasPixels.height), atlas);
}

bool GlyphPages::placeOnPage(ImFontAtlas& atlas, ImTextureID page) {
    const AtlasPixels atlasPixels(atlas);
    for (Page& candidate : pages) {
        Block block;
        if (static_cast<ImTextureID>(candidate.texture.get()) == page &&
            reserveOnPage(candidate, atlasPixels.width, atlasPixels.height, block)) {
            copyInto(block, atlas);
            return true;
        }
    }
    return false;
}

void GlyphPages::copyInto(const Block& block, ImFontAtlas& atlas) {
    const AtlasPixels atlasPixels(atlas);
    const int width = atlasPixels.width;
    const int height = atlasPixels.height;
    // The GUI packs an atlas's glyphs with a transparent column to the right
    // of each and a transparent row below, the atlas's own last column and
    // row included; blocks can therefore touch each other. A glyph on the
    // atlas's top or left edge borders on the block before it, on the shelf
    // above, or on cleared page texels.
    clearRowsUpTo(*block.page, block.y + height);
    const SDL_Rect area{block.x, block.y, width, height};
    if (SDL_UpdateTexture(block.page->texture.get(), &area, atlasPixels.pixels, width * bytesPerPixel) != 0) {
        throw std::runtime_error(std::string("Cannot copy a font into its glyph page: ") + SDL_GetError());
    }

    const auto pageWidth = static_cast<float>(block.page->width);
    const auto pageHeight = static_cast<float>(block.page->height);
    const UvMapping mapping{
        ImVec2(static_cast<float>(block.x) / pageWidth, static_cast<float>(block.y) / pageHeight),
        ImVec2(static_cast<float>(width) / pageWidth, static_cast<float>(height) / pageHeight)};
    moveUvs(atlas, mapping, block.page->width, block.page->height);
    atlas.SetTexID(static_cast<ImTextureID>(block.page->texture.get()));
}

void GlyphPages::release() {
    pages.clear();
}

std::size_t GlyphPages::pageCount() const {
    return pages.size();
}

GlyphPages::Block GlyphPages::reserve(SDL_Renderer* renderer, int width, int height) {
    Block block;
    for (Page& page : pages) {
        if (reserveOnPage(page, width, height, block)) {
            return block;
        }
    }
    // A font larger than a page gets a page enlarged to hold it.
    const int size = pageSizeFor(renderer);
    Page& page = addPage(renderer, std::max(size, width), std::max(size, height));
    reserveOnPage(page, width, height, block);
    return block;
}

bool GlyphPages::reserveOnPage(Page& page, int width, int height, Block& block) {
    if (page.shelfEnd + width <= page.width && page.shelfTop + height <= page.height) {
        block = {&page, page.shelfEnd, page.shelfTop};
        page.shelfEnd += width;
        page.shelfHeight = std::max(page.shelfHeight, height);
        return true;
    }
    const int nextShelfTop = page.shelfTop + page.shelfHeight;
    if (width <= page.width && nextShelfTop + height <= page.height) {
        block = {&page, 0, nextShelfTop};
        page.shelfTop = nextShelfTop;
        page.shelfHeight = height;
        page.shelfEnd = width;
        return true;
    }
    return false;
}

GlyphPages::Page& GlyphPages::addPage(SDL_Renderer* renderer, int width, int height) {
    Page page;
    page.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!page.texture) {
        throw std::runtime_error("Cannot make a glyph page of " + std::to_string(width) + "x" +
                                 std::to_string(height) + " pixels: " + SDL_GetError());
    }
    SDL_SetTextureBlendMode(page.texture.get(), SDL_BLENDMODE_BLEND);
    page.width = width;
    page.height = height;
    pages.push_back(std::move(page));
    return pages.back();
}

void GlyphPages::clearRowsUpTo(Page& page, int bottom) {
    // A new page's texels are undefined. Rows are cleared across the whole
    // page as shelves reach them, so that every texel beside a placed block
    // is defined without clearing a whole page that may never fill.
    if (bottom <= page.clearedHeight) {
        return;
    }
    const int rows = bottom - page.clearedHeight;
    const std::vector<ImU32> clear(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(rows),
                                   transparentWhite);
    const SDL_Rect area{0, page.clearedHeight, page.width, rows};
    if (SDL_UpdateTexture(page.texture.get(), &area, clear.data(), page.width * bytesPerPixel) != 0) {
        throw std::runtime_error(std::string("Cannot clear a glyph page: ") + SDL_GetError());
    }
    page.clearedHeight = bottom;
}

int GlyphPages::pageSizeFor(SDL_Renderer* renderer) const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return pageSize;
    }
    // 0 stands for no limit.
    int size = pageSize;
    if (info.max_texture_width > 0) {
        size = std::min(size, info.max_texture_width);
    }
    if (info.max_texture_height > 0) {
        size = std::min(size, info.max_texture_height);
    }
    return size;
}

}  // namespace Vantor::internal
