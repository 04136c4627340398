#pragma once

#include <imgui.h>

#include <string_view>
#include <vector>

namespace Vantor::internal {

// Glyphs added to a baked GUI font after its first bake.

// The GUI's glyph ranges for these characters: pairs of first and last, then
// a terminating 0. Duplicates and order do not matter.
std::vector<ImWchar> glyphRangesOf(std::vector<char32_t> characters);
// Every character of zero-terminated GUI glyph ranges.
std::vector<char32_t> charactersOf(const ImWchar* ranges);

// Records which characters were looked for already, one bit per character
// the GUI can draw.
class TriedCharacters {
public:
    bool contains(char32_t character) const;
    void add(char32_t character);

private:
    std::vector<bool> tried;  // sized at the first add
};

// The characters of the UTF-8 text that `font` has no glyph for and that
// were not looked for before, each once, with their neighbours where a
// script is small: a text in a new alphabet bakes the alphabet at once
// rather than letter by letter. Marks all of them as tried. Control
// characters and malformed bytes are never looked for: they show as '?'.
std::vector<char32_t> charactersToLookFor(const ImFont& font, std::string_view text, TriedCharacters& tried);

// Adds the glyphs of `added` that `font` lacks to `font`. Their UVs must
// already point into the texture `font` is drawn from.
void appendGlyphs(ImFont& font, const ImFont& added);
// Gives `font`, of `atlas`, the glyphs of the first font of `rebaked`, and
// `atlas` the texture, white pixel and lines of `rebaked`.
void replaceGlyphs(ImFontAtlas& atlas, ImFont& font, const ImFontAtlas& rebaked);

}  // namespace Vantor::internal
