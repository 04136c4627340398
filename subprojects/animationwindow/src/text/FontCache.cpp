#include "text/FontCache.h"

#include "text/FontFileCheck.h"
#include "text/FontSearch.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace Vantor::internal {

namespace {

// The characters baked for the file faces: Latin with Latin-1 and Latin
// Extended-A (the letters of most European languages, as in file names), the
// general punctuation (dashes, quotes, ellipsis), the euro and trade mark
// signs. Characters outside these, and those a font lacks, show as '?'. The
// set stays small on purpose: every baked pair holds all of it, and large
// sizes make large textures.
const ImWchar TEXT_GLYPH_RANGES[] = {0x0020, 0x017F, 0x2010, 0x205E, 0x20AC, 0x20AC, 0x2122, 0x2122, 0};

// Fallback fonts are looked for in the style of the face they stand in for.
FallbackStyle fallbackStyleOf(Font face) {
    using Family = FallbackStyle::Family;
    switch (face) {
        case Font::arial_bold:
            return {Family::sans, true, false};
        case Font::arial_italic:
            return {Family::sans, false, true};
        case Font::arial_bold_italic:
            return {Family::sans, true, true};
        case Font::courier:
            return {Family::monospace, false, false};
        case Font::courier_bold:
            return {Family::monospace, true, false};
        case Font::courier_italic:
            return {Family::monospace, false, true};
        case Font::courier_bold_italic:
            return {Family::monospace, true, true};
        case Font::times:
            return {Family::serif, false, false};
        case Font::times_bold:
            return {Family::serif, true, false};
        case Font::times_italic:
            return {Family::serif, false, true};
        case Font::times_bold_italic:
            return {Family::serif, true, true};
        case Font::default_font:
        case Font::arial:
            break;
    }
    return {Family::sans, false, false};
}

// Memory the GUI library allocated, such as a file it read.
struct GuiMemoryDeleter {
    void operator()(void* memory) const { IM_FREE(memory); }
};

// "LiberationSans-Regular.ttf, 18px", or "built-in font, 18px".
std::string describe(std::uint32_t size, const fs::path& file) {
    return (file.empty() ? std::string("built-in font") : file.filename().string()) + ", " + std::to_string(size) +
           "px";
}

}  // namespace

FontCache::FontCache(int glyphPageSize) : glyphPages(glyphPageSize) {}

FontCache::~FontCache() {
    releaseFonts();
}

void FontCache::AtlasDeleter::operator()(ImFontAtlas* atlas) const {
    IM_DELETE(atlas);
}

fs::path FontCache::findTTFInDirectory(const fs::path& directory, const std::string& name) {
    return internal::findTTFInDirectory(directory, name);
}

fs::path FontCache::findTTFFile(const std::string& name) {
    return internal::findTTFFile(name);
}

void FontCache::initialize() {
    for (const auto& [face, candidates] : TTFFilenames) {
        // Faces found before one that is not keep their files.
        fontPaths[face] = findFaceFile(candidates);
    }
}

void FontCache::useFontFile(Font face, fs::path file) {
    fontPaths[face] = std::move(file);
}

void FontCache::attachRenderer(SDL_Renderer* newRenderer) {
    renderer = newRenderer;
}

void FontCache::releaseFonts() {
    dropBakedFonts();
    selection.reset();
    renderer = nullptr;
}

void FontCache::setDisplayScale(float newScale) {
    if (newScale == scale) {
        return;
    }
    dropBakedFonts();
    scale = newScale;
}

void FontCache::dropBakedFonts() {
    const auto isBakedHere = [this](const ImFont* font) {
        for (const auto& [face, sizes] : loadedFonts) {
            for (const auto& [size, baked] : sizes) {
                if (baked.font == font) {
                    return true;
                }
            }
        }
        return false;
    };
    // The GUI may still point at one of these fonts; hand it back its own.
    if (ImGuiContext* context = ImGui::GetCurrentContext();
        context != nullptr && context->Font != nullptr && isBakedHere(context->Font)) {
        if (context->IO.Fonts != nullptr && context->IO.Fonts->IsBuilt()) {
            ImGui::SetCurrentFont(ImGui::GetDefaultFont());
        } else {
            context->Font = nullptr;
        }
    }
    loadedFonts.clear();
    glyphPages.release();
}

void FontCache::loadFont(ImGuiContext* context, Font face, std::uint32_t size) {
    (void)context;  // fonts are baked into atlases of their own, not the context's
    if (size == 0) {
        throw std::invalid_argument("A font size of 0 pixels was asked for; font sizes start at 1 pixel.");
    }
    fs::path file;
    if (face != Font::default_font) {
        file = fontPaths.at(face);
        std::cout << "Found TTF file: " << file.string() << '\n' << std::flush;
    }
    if (renderer == nullptr) {
        throw std::logic_error("Fonts cannot be baked before the window's renderer exists.");
    }

    BakedFont baked;
    baked.atlas.reset(IM_NEW(ImFontAtlas)());
    // The atlas is only a staging area on its way to a glyph page: no rows
    // rounded up to a power of two, which would waste page space. Its baked
    // lines stay, as the GUI draws thick lines with the current font's.
    baked.atlas->Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoPowerOfTwoHeight;
    // In the display's pixels; laid out at `size` (the font's scale below).
    const auto bakedSize = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(size * scale)));
    ImFontConfig configuration;
    configuration.SizePixels = static_cast<float>(bakedSize);
    ImFormatString(configuration.Name, IM_ARRAYSIZE(configuration.Name), "%s", describe(size, file).c_str());

    if (face == Font::default_font) {
        baked.font = baked.atlas->AddFontDefault(&configuration);
    } else {
        // The GUI library aborts on a file it cannot open or parse, so the
        // file is read and checked here first. Only a regular file: the
        // library would wait forever on a pipe, and takes the size of a
        // directory for 2^63 bytes to allocate.
        std::error_code notAFile;
        std::size_t fileSize = 0;
        std::unique_ptr<void, GuiMemoryDeleter> data(
            fs::is_regular_file(file, notAFile) ? ImFileLoadToMemory(file.string().c_str(), "rb", &fileSize)
                                                 : nullptr);
        if (!data) {
            throw std::runtime_error("Cannot read the font file " + file.string());
        }
        if (!isUsableTrueTypeData(static_cast<const unsigned char*>(data.get()), fileSize)) {
            throw std::runtime_error("The font file " + file.string() + " is not a usable TrueType font");
        }
        configuration.FontDataOwnedByAtlas = true;  // the atlas frees data
        configuration.GlyphRanges = textGlyphRanges();
        baked.font = baked.atlas->AddFontFromMemoryTTF(data.release(), static_cast<int>(fileSize),
                                                       static_cast<float>(bakedSize), &configuration);
    }
    if (baked.font == nullptr || !baked.atlas->Build()) {
        throw std::runtime_error("Cannot bake the font " + describe(size, file) +
                                 (file.empty() ? std::string() : " from " + file.string()));
    }
    if (bakedSize != size) {
        baked.font->Scale = static_cast<float>(size) / static_cast<float>(bakedSize);
    }

    try {
        glyphPages.place(renderer, *baked.atlas);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("Cannot make the texture of the font " + describe(size, file) + ": " + error.what());
    }
    // The pixels live on in the glyph page; the atlas keeps only the glyph data.
    baked.atlas->ClearTexData();

    loadedFonts[face][size] = std::move(baked);
}

void FontCache::setFont(ImGuiContext* context, Font face, std::uint32_t size) {
    setFontFor(context, face, size, {});
}

void FontCache::setFontFor(ImGuiContext* context, Font face, std::uint32_t size, std::string_view text) {
    BakedFont& baked = bakedFor(face, size, text);
    selection.emplace(face, size);
    select(context, baked.font);
}

ImVec2 FontCache::textSize(ImGuiContext* context, Font face, std::uint32_t size, std::string_view text) {
    const BakedFont& baked = bakedFor(face, size, text);
    if (selection && *selection == std::pair(face, size)) {
        select(context, baked.font);
    }
    // At the size the GUI draws the font at: its baked size times its scale.
    const ImFont& font = *baked.font;
    const float drawnSize = font.FontSize * font.Scale;
    if (text.empty()) {
        return ImVec2(0.0f, drawnSize);  // one empty line, as the GUI measures it
    }
    return font.CalcTextSizeA(drawnSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
}

FontCache::BakedFont& FontCache::bakedFor(Font face, std::uint32_t size, std::string_view text) {
    BakedFont* baked = findBaked(face, size);
    if (baked == nullptr) {
        loadFont(nullptr, face, size);
        baked = findBaked(face, size);
    }
    // Every pair has the ASCII characters; only other text is looked at.
    if (std::any_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; })) {
        const std::vector<char32_t> missing = charactersToLookFor(*baked->font, text, baked->tried);
        if (!missing.empty()) {
            addCharacters(face, *baked, missing);
        }
    }
    return *baked;
}

void FontCache::addCharacters(Font face, BakedFont& baked, std::vector<char32_t> characters) {
    std::sort(characters.begin(), characters.end());
    const ImFontConfig& own = baked.atlas->ConfigData[0];
    const std::vector<char32_t> ownCharacters =
        charactersInFont(static_cast<const unsigned char*>(own.FontData), own.FontNo, characters);
    std::vector<char32_t> lacking;
    std::set_difference(characters.begin(), characters.end(), ownCharacters.begin(), ownCharacters.end(),
                        std::back_inserter(lacking));
    CharactersByFont fallbacks;
    for (auto& [font, served] : fallbackFonts.fontsFor(fallbackStyleOf(face), lacking)) {
        if (fallbackFontData(font) != nullptr) {
            fallbacks.emplace(font, std::move(served));
        }
    }
    if (ownCharacters.empty() && fallbacks.empty()) {
        return;  // no installed font has them: they stay '?'
    }

    Atlas added = bakeCharacters(baked, ownCharacters, fallbacks, false);
    // All glyphs of a font are drawn from one texture: the new ones go to the
    // pair's page, or, where it is full, the pair is baked again as a whole
    // onto another.
    const bool placed = glyphPages.placeOnPage(*added, baked.atlas->TexID);
    baked.added[FontFileFace{}].insert(baked.added[FontFileFace{}].end(), ownCharacters.begin(),
                                       ownCharacters.end());
    for (const auto& [font, served] : fallbacks) {
        baked.added[font].insert(baked.added[font].end(), served.begin(), served.end());
    }
    if (placed) {
        appendGlyphs(*baked.font, *added->Fonts[0]);
    } else {
        CharactersByFont everyFallback = baked.added;
        std::vector<char32_t> everyOwn =
            charactersOf(own.GlyphRanges != nullptr ? own.GlyphRanges : baked.atlas->GetGlyphRangesDefault());
        const std::vector<char32_t>& ownAdded = everyFallback[FontFileFace{}];
        everyOwn.insert(everyOwn.end(), ownAdded.begin(), ownAdded.end());
        everyFallback.erase(FontFileFace{});
        Atlas rebaked = bakeCharacters(baked, everyOwn, everyFallback, true);
        glyphPages.place(renderer, *rebaked);
        replaceGlyphs(*baked.atlas, *baked.font, *rebaked);
    }
    ++glyphAdditions;
    for (const auto& [font, served] : fallbacks) {
        if (reportedFallbacks.insert(font.file).second) {
            std::cout << "Found fallback font file: " << font.file.string() << '\n' << std::flush;
        }
    }
}

FontCache::Atlas FontCache::bakeCharacters(const BakedFont& baked, const std::vector<char32_t>& own,
                                           const CharactersByFont& fallbacks, bool withLines) {
    Atlas atlas(IM_NEW(ImFontAtlas)());
    atlas->Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoPowerOfTwoHeight;
    if (!withLines) {
        atlas->Flags |= ImFontAtlasFlags_NoBakedLines;
    }
    // The ranges must live until the atlas is built.
    std::vector<std::vector<ImWchar>> ranges;

    // The face comes first, with the configuration of its first bake, and
    // holds at least the space: the GUI sets every merged font on the
    // baseline of the first font that has glyphs.
    ImFontConfig face = baked.atlas->ConfigData[0];
    std::vector<char32_t> ownCharacters = own;
    ownCharacters.push_back(' ');
    ranges.push_back(glyphRangesOf(std::move(ownCharacters)));
    face.FontData = nullptr;
    face.FontDataOwnedByAtlas = false;
    face.DstFont = nullptr;
    face.GlyphRanges = ranges.back().data();
    const ImFontConfig& faceData = baked.atlas->ConfigData[0];
    atlas->AddFontFromMemoryTTF(faceData.FontData, faceData.FontDataSize, faceData.SizePixels, &face);

    for (const auto& [font, served] : fallbacks) {
        std::vector<unsigned char>& data = fallbackFiles.at(font);
        ranges.push_back(glyphRangesOf(served));
        ImFontConfig fallback;
        fallback.MergeMode = true;
        fallback.FontNo = font.index;
        fallback.FontDataOwnedByAtlas = false;
        fallback.GlyphRanges = ranges.back().data();
        atlas->AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), faceData.SizePixels, &fallback);
    }
    if (!atlas->Build()) {
        throw std::runtime_error(std::string("Cannot bake further characters of the font ") + faceData.Name);
    }
    return atlas;
}

const std::vector<unsigned char>* FontCache::fallbackFontData(const FontFileFace& font) {
    auto entry = fallbackFiles.find(font);
    if (entry == fallbackFiles.end()) {
        std::ifstream file(font.file, std::ios::binary);
        std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (!isUsableTrueTypeData(data.data(), data.size(), font.index)) {
            data.clear();  // remembered as unusable
        }
        entry = fallbackFiles.emplace(font, std::move(data)).first;
    }
    return entry->second.empty() ? nullptr : &entry->second;
}

void FontCache::restoreSelection(ImGuiContext* context) {
    if (selection) {
        if (ImFont* font = bakedFont(selection->first, selection->second)) {
            select(context, font);
        } else if (renderer != nullptr) {
            // Dropped by a change of the display scale: baked again.
            setFont(context, selection->first, selection->second);
        }
    }
}

void FontCache::select(ImGuiContext* context, ImFont* font) {
    if (context == nullptr) {
        return;
    }
    if (ImGui::GetCurrentContext() != context) {
        ImGui::SetCurrentContext(context);
    }
    ImGui::SetCurrentFont(font);
    // Text is drawn with the texture that is current on the draw list it goes
    // to, so a panel that is open now switches to the new font's texture.
    if (ImGuiWindow* window = context->CurrentWindow; window != nullptr && context->WithinFrameScope) {
        const ImTextureID texture = font->ContainerAtlas->TexID;
        if (window->DrawList->_CmdHeader.TextureId != texture) {
            window->DrawList->PushTextureID(texture);
        }
    }
}

const fs::path& FontCache::fontPath(Font face) const {
    return fontPaths.at(face);
}

std::size_t FontCache::glyphPageCount() const {
    return glyphPages.pageCount();
}

std::size_t FontCache::glyphAdditionCount() const {
    return glyphAdditions;
}

const FontCache::BakedFont* FontCache::findBaked(Font face, std::uint32_t size) const {
    const auto faceEntry = loadedFonts.find(face);
    if (faceEntry == loadedFonts.end()) {
        return nullptr;
    }
    const auto sizeEntry = faceEntry->second.find(size);
    return sizeEntry == faceEntry->second.end() ? nullptr : &sizeEntry->second;
}

FontCache::BakedFont* FontCache::findBaked(Font face, std::uint32_t size) {
    return const_cast<BakedFont*>(std::as_const(*this).findBaked(face, size));
}

ImFont* FontCache::bakedFont(Font face, std::uint32_t size) const {
    const BakedFont* baked = findBaked(face, size);
    return baked == nullptr ? nullptr : baked->font;
}

const ImWchar* textGlyphRanges() {
    return TEXT_GLYPH_RANGES;
}

}  // namespace Vantor::internal
