#pragma once

#include "Font.h"
#include "text/FallbackFonts.h"
#include "text/FontGlyphs.h"
#include "text/GlyphPages.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct ImGuiContext;
struct ImFont;
struct ImFontAtlas;
struct SDL_Renderer;

namespace Vantor::internal {

// Bakes GUI fonts on demand from the TrueType files of the toolkit's faces
// (found by FontSearch), one per (face, pixel size), each exactly once.
//
// A pair is first baked with the characters of European languages. Other
// characters are added to it when a text first needs them: from the face's
// own file where it has them, otherwise from an installed fallback font (see
// FallbackFonts) at the same pixel size and on the same baseline. Characters
// no installed font has show as '?'.
//
// Every baked font has an atlas of its own: the GUI locks its main atlas
// while a frame is being built, and text drawing selects fonts in the middle
// of frames; a private atlas per font can be built at any time. The atlases'
// pixels then go to glyph pages that all fonts share, so that text in many
// fonts is drawn from one texture.
class FontCache {
public:
    // glyphPageSize: the width and height of the shared font textures.
    explicit FontCache(int glyphPageSize = GlyphPages::defaultPageSize);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Discovery: finds a file for every TrueType face (findFaceFile of
    // FontSearch.h). Throws std::runtime_error "No suitable font found for
    // <first candidate> on your system." when a face has none; the faces
    // found before it keep their files.
    void initialize();
    // The searches of FontSearch.h, under the names the cache has always
    // offered them.
    static std::filesystem::path findTTFFile(const std::string& name);
    static std::filesystem::path findTTFInDirectory(const std::filesystem::path& directory,
                                                    const std::string& name);

    // Serves a face from this file instead of the one discovery chose; for
    // fonts a program ships itself. Fonts of the face baked earlier stay.
    void useFontFile(Font face, std::filesystem::path file);

    // The renderer the fonts' textures are uploaded to; needed before the
    // first bake.
    void attachRenderer(SDL_Renderer* renderer);
    // Frees every baked font and the glyph pages. Must run while the
    // renderer still exists: SDL frees a renderer's textures together with it.
    void releaseFonts();

    // Fonts are baked at their size times this scale, in the display's
    // pixels, and laid out at their size: text of a scaled window stays
    // sharp rather than stretched. Changing it drops the fonts baked so
    // far (between GUI frames only); the selection is baked again at the
    // new scale when it is next restored. 1 until set.
    void setDisplayScale(float scale);
    float displayScale() const { return scale; }

    // Bakes the pair. Throws std::invalid_argument for size 0 and
    // std::runtime_error when the face's file cannot be read or parsed or the
    // texture cannot be made; nothing is cached then.
    void loadFont(ImGuiContext* context, Font face, std::uint32_t size);
    // Makes the pair the GUI's current font until the next selection, baking
    // it first when it is not cached yet.
    void setFont(ImGuiContext* context, Font face, std::uint32_t size);
    // setFont, and then gives the pair glyphs for the characters of the UTF-8
    // text that it lacks, where some installed font has them. Each character
    // is looked for once per pair; a text of characters the pair has costs
    // no more than setFont.
    void setFontFor(ImGuiContext* context, Font face, std::uint32_t size, std::string_view text);
    // The size, in layout units, of the UTF-8 text laid out in the pair's
    // font as the GUI draws it: the advance of its widest line and the
    // height of its lines. Bakes the pair and adds the characters it lacks
    // first, as setFontFor does, but selects nothing; a pair that is the
    // selection is selected again, so that an open panel draws from its
    // texture if the characters moved it to another.
    ImVec2 textSize(ImGuiContext* context, Font face, std::uint32_t size, std::string_view text);
    // The GUI resets its font at the start of every frame; this puts the last
    // selection back.
    void restoreSelection(ImGuiContext* context);

    // The file chosen for a face by discovery; throws std::out_of_range for
    // a face without one.
    const std::filesystem::path& fontPath(Font face) const;
    // The baked font of a pair, or null when it has not been baked.
    ImFont* bakedFont(Font face, std::uint32_t size) const;
    // How many shared textures the baked fonts occupy.
    std::size_t glyphPageCount() const;
    // How often characters were added to baked pairs so far.
    std::size_t glyphAdditionCount() const;

private:
    struct AtlasDeleter {
        void operator()(ImFontAtlas* atlas) const;
    };
    using Atlas = std::unique_ptr<ImFontAtlas, AtlasDeleter>;
    // The characters added to a pair after its first bake, by the font that
    // has them: the face's own (an empty path) or a fallback font.
    using CharactersByFont = std::map<FontFileFace, std::vector<char32_t>>;
    struct BakedFont {
        Atlas atlas;             // keeps the face's file data, not its pixels
        ImFont* font = nullptr;  // owned by atlas
        CharactersByFont added;
        TriedCharacters tried;
    };

    const BakedFont* findBaked(Font face, std::uint32_t size) const;
    BakedFont* findBaked(Font face, std::uint32_t size);
    // The pair, baked when it was not, with the characters of the text added
    // that it lacks and some installed font has.
    BakedFont& bakedFor(Font face, std::uint32_t size, std::string_view text);
    void addCharacters(Font face, BakedFont& baked, std::vector<char32_t> characters);
    Atlas bakeCharacters(const BakedFont& baked, const std::vector<char32_t>& own, const CharactersByFont& fallbacks,
                         bool withLines);
    // The file data of a fallback font, read once; null when it cannot be
    // read or baked from.
    const std::vector<unsigned char>* fallbackFontData(const FontFileFace& font);
    void select(ImGuiContext* context, ImFont* font);
    // Frees the baked fonts and their pages; keeps the renderer and the selection.
    void dropBakedFonts();

    std::unordered_map<Font, std::filesystem::path> fontPaths;
    std::unordered_map<Font, std::unordered_map<std::uint32_t, BakedFont>> loadedFonts;
    GlyphPages glyphPages;
    SDL_Renderer* renderer = nullptr;
    // The last pair selected, if any.
    std::optional<std::pair<Font, std::uint32_t>> selection;
    FallbackFonts fallbackFonts;
    std::map<FontFileFace, std::vector<unsigned char>> fallbackFiles;
    std::set<std::filesystem::path> reportedFallbacks;
    std::size_t glyphAdditions = 0;
    float scale = 1.0f;
};

// The characters baked for every (face, size) pair of a file face, as a
// zero-terminated list of GUI glyph ranges.
const ImWchar* textGlyphRanges();

}  // namespace Vantor::internal
