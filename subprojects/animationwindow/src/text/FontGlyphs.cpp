#include "text/FontGlyphs.h"

#include <imgui_internal.h>

#include <algorithm>
#include <iterator>

namespace Vantor::internal {

namespace {

// Scripts below the CJK radicals are alphabets, syllabaries of moderate size
// and symbols; from there on come the large ideographic and syllabic sets,
// of which a text uses few characters.
constexpr char32_t SMALL_SCRIPTS_END = 0x2E80;
constexpr char32_t NEIGHBOURHOOD = 0x80;

bool isLookedFor(char32_t character) {
    // C0 and C1 controls have no glyph in any font; U+FFFD is what the
    // decoder makes of malformed bytes.
    return character >= 0x20 && !(character >= 0x7F && character <= 0x9F) &&
           character != IM_UNICODE_CODEPOINT_INVALID && character <= IM_UNICODE_CODEPOINT_MAX;
}

}  // namespace

std::vector<ImWchar> glyphRangesOf(std::vector<char32_t> characters) {
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    std::vector<ImWchar> ranges;
    for (const char32_t character : characters) {
        if (!ranges.empty() && ranges.back() + 1u == character) {
            ranges.back() = static_cast<ImWchar>(character);
        } else {
            ranges.push_back(static_cast<ImWchar>(character));
            ranges.push_back(static_cast<ImWchar>(character));
        }
    }
    ranges.push_back(0);
    return ranges;
}

std::vector<char32_t> charactersOf(const ImWchar* ranges) {
    std::vector<char32_t> characters;
    for (; ranges[0] != 0; ranges += 2) {
        for (char32_t character = ranges[0]; character <= ranges[1]; ++character) {
            characters.push_back(character);
        }
    }
    return characters;
}

bool TriedCharacters::contains(char32_t character) const {
    return character < tried.size() && tried[character];
}

void TriedCharacters::add(char32_t character) {
    if (tried.empty()) {
        tried.resize(IM_UNICODE_CODEPOINT_MAX + 1);
    }
    if (character < tried.size()) {
        tried[character] = true;
    }
}

std::vector<char32_t> charactersToLookFor(const ImFont& font, std::string_view text, TriedCharacters& tried) {
    std::vector<char32_t> wanted;
    const auto consider = [&](char32_t character) {
        if (isLookedFor(character) && !tried.contains(character) &&
            font.FindGlyphNoFallback(static_cast<ImWchar>(character)) == nullptr) {
            tried.add(character);
            wanted.push_back(character);
            return true;
        }
        return false;
    };
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        unsigned int character = 0;
        at += ImTextCharFromUtf8(&character, at, end);
        if (consider(character) && character < SMALL_SCRIPTS_END) {
            const char32_t first = character - character % NEIGHBOURHOOD;
            for (char32_t neighbour = first; neighbour < first + NEIGHBOURHOOD; ++neighbour) {
                consider(neighbour);
            }
        }
    }
    return wanted;
}

void appendGlyphs(ImFont& font, const ImFont& added) {
    // The GUI keeps a tab glyph, made from the space, as the last glyph and
    // makes it again when the lookup table is rebuilt.
    if (!font.Glyphs.empty() && font.Glyphs.back().Codepoint == '\t') {
        font.Glyphs.pop_back();
    }
    for (const ImFontGlyph& glyph : added.Glyphs) {
        if (glyph.Codepoint != '\t' && font.FindGlyphNoFallback(static_cast<ImWchar>(glyph.Codepoint)) == nullptr) {
            font.Glyphs.push_back(glyph);
        }
    }
    font.BuildLookupTable();
}

void replaceGlyphs(ImFontAtlas& atlas, ImFont& font, const ImFontAtlas& rebaked) {
    font.Glyphs = rebaked.Fonts[0]->Glyphs;
    font.BuildLookupTable();
    atlas.TexID = rebaked.TexID;
    atlas.TexUvScale = rebaked.TexUvScale;
    atlas.TexUvWhitePixel = rebaked.TexUvWhitePixel;
    std::copy(std::begin(rebaked.TexUvLines), std::end(rebaked.TexUvLines), std::begin(atlas.TexUvLines));
}

}  // namespace Vantor::internal
