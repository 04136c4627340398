#pragma once

#include "Font.h"
#include "GlyphPages.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct ImGuiContext;
struct ImFont;
struct ImFontAtlas;
struct SDL_Renderer;

namespace Vantor::internal {

// The system font directories of Windows, macOS and Linux, in search order.
extern const std::vector<std::filesystem::path> TTFSearchDirectories;
// For each TrueType face, the file names that may hold it, best first.
// Names are compared byte for byte, case-sensitively.
extern const std::unordered_map<Font, std::vector<std::string>> TTFFilenames;

// Finds the TrueType files of the toolkit's faces on this machine and bakes
// GUI fonts from them on demand, one per (face, pixel size), each exactly once.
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

    // Discovery: finds a file for every TrueType face. Throws
    // std::runtime_error "No suitable font found for <first candidate> on your
    // system." when a face has none.
    void initialize();
    // The first file called `name` below the search directories, or the
    // relative path "DOES_NOT_EXIST".
    static std::filesystem::path findTTFFile(const std::string& name);
    // The first entry called `name` in the tree below `directory`, or the
    // relative path "nonexistent". When the tree cannot be walked, only the
    // directory's top level is searched.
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

    // Bakes the pair. Throws std::invalid_argument for size 0 and
    // std::runtime_error when the face's file cannot be read or parsed or the
    // texture cannot be made; nothing is cached then.
    void loadFont(ImGuiContext* context, Font face, std::uint32_t size);
    // Makes the pair the GUI's current font until the next selection, baking
    // it first when it is not cached yet.
    void setFont(ImGuiContext* context, Font face, std::uint32_t size);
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

private:
    struct AtlasDeleter {
        void operator()(ImFontAtlas* atlas) const;
    };
    struct BakedFont {
        std::unique_ptr<ImFontAtlas, AtlasDeleter> atlas;
        ImFont* font = nullptr;  // owned by atlas
    };

    void select(ImGuiContext* context, ImFont* font);

    std::unordered_map<Font, std::filesystem::path> fontPaths;
    std::unordered_map<Font, std::unordered_map<std::uint32_t, BakedFont>> loadedFonts;
    GlyphPages glyphPages;
    SDL_Renderer* renderer = nullptr;
    // The last pair selected, if any.
    std::optional<std::pair<Font, std::uint32_t>> selection;
};

// The characters baked for every (face, size) pair of a file face, as a
// zero-terminated list of GUI glyph ranges.
const ImWchar* textGlyphRanges();

}  // namespace Vantor::internal
