/*
 * Picks, through fontconfig, installed fonts for characters a face lacks, and reports which font
 * serves which characters. A search turns the style and characters into a pattern, has fontconfig
 * sort the installed fonts by closeness to it, then walks that list, handing each character to the
 * first bakeable font that covers it. The configuration is loaded by the first search with
 * characters to find and kept for later ones. Without fontconfig, and not on Windows, a search
 * returns an empty map.
 */
#include "text/FallbackFonts.h"

#ifdef ANIMATIONWINDOW_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <utility>
#endif

namespace Vantor::internal {

#ifdef ANIMATIONWINDOW_HAS_FONTCONFIG

namespace {

// A unique_ptr calls its deleter only for a non-null pointer, so handles that failed to be created
// need no check here.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* characters) const { FcCharSetDestroy(characters); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

const char* familyName(FallbackStyle::Family family) {
    switch (family) {
        case FallbackStyle::Family::serif:
            return "serif";
        case FallbackStyle::Family::monospace:
            return "monospace";
        // Sans leaves the switch and shares the final return, which also covers a value outside
        // the enumeration.
        case FallbackStyle::Family::sans:
            break;
    }
    return "sans-serif";
}

// The pattern desktop programs ask with: the generic family and style,
// scalable, with the characters wanted, completed by the system's rules.
std::unique_ptr<FcPattern, PatternDeleter> patternFor(FcConfig* config, const FallbackStyle& style,
                                                      const std::vector<char32_t>& characters) {
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    const std::unique_ptr<FcCharSet, CharSetDeleter> wanted(FcCharSetCreate());
    // Either handle may have been created without the other; the owners free it on this return.
    if (!pattern || !wanted) {
        return nullptr;
    }
    for (const char32_t character : characters) {
        FcCharSetAddChar(wanted.get(), character);
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName(style.family)));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());  // copies the set
    // Both substitutions must follow the fields set above and precede the sort: the
    // configuration's rules edit the request, then defaults fill what is still unset.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// Only outline fonts in the formats the glyph baker reads.
bool isBakeable(FcPattern* font) {
    FcChar8* format = nullptr;
    // The string belongs to the pattern, so it is not freed. A font that states no format is
    // refused.
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) {
        return false;
    }
    const char* name = reinterpret_cast<const char*>(format);
    return std::strcmp(name, "TrueType") == 0 || std::strcmp(name, "CFF") == 0;
}

}  // namespace

// A failed load leaves `config` null inside an existing library, so later searches return empty
// without trying again.
struct FallbackFonts::FontLibrary {
    std::unique_ptr<FcConfig, ConfigDeleter> config{FcInitLoadConfigAndFonts()};
};

std::map<FontFileFace, std::vector<char32_t>> FallbackFonts::fontsFor(const FallbackStyle& style,
                                                                     const std::vector<char32_t>& characters) {
    std::map<FontFileFace, std::vector<char32_t>> served;
    if (characters.empty()) {
        return served;
    }
    if (!library) {
        library = std::make_unique<FontLibrary>();
    }
    FcConfig* config = library->config.get();
    if (config == nullptr) {
        return served;
    }
    const auto pattern = patternFor(config, style, characters);
    if (!pattern) {
        return served;
    }
    FcResult result = FcResultNoMatch;
    // Untrimmed: a font trimmed away for adding nothing may be the only one
    // left when a better match turns out to be unusable here.
    const std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) {
        return served;
    }
    // For A, B and C, if the first usable font covers A and C, it gets both and only B goes on to
    // the next font. The walk ends once nothing is left.
    std::vector<char32_t> unserved = characters;
    for (int font = 0; font < sorted->nfont && !unserved.empty(); ++font) {
        FcPattern* candidate = sorted->fonts[font];
        // `file` and `coverage` point into the candidate, which `sorted` owns; the path is copied
        // into the map key before the set is destroyed.
        FcChar8* file = nullptr;
        FcCharSet* coverage = nullptr;
        int index = 0;
        if (!isBakeable(candidate) || FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(candidate, FC_CHARSET, 0, &coverage) != FcResultMatch) {
            continue;
        }
        // A pattern without an index leaves 0, the file's first font.
        FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
        std::vector<char32_t> left;
        for (const char32_t character : unserved) {
            if (FcCharSetHasChar(coverage, character)) {
                // The entry is created with its first character, so a font that serves none never
                // appears in the result.
                served[{reinterpret_cast<const char*>(file), index}].push_back(character);
            } else {
                left.push_back(character);
            }
        }
        unserved = std::move(left);
    }
    return served;
}

#elif !defined(_WIN32)  // Windows: FallbackFontsWindows.cpp

struct FallbackFonts::FontLibrary {};

std::map<FontFileFace, std::vector<char32_t>> FallbackFonts::fontsFor(const FallbackStyle&,
                                                                     const std::vector<char32_t>&) {
    return {};
}

#endif

#if defined(ANIMATIONWINDOW_HAS_FONTCONFIG) || !defined(_WIN32)
// Defaulted here, where FontLibrary is complete, because destroying the unique_ptr member needs
// the full type.
FallbackFonts::FallbackFonts() = default;
FallbackFonts::~FallbackFonts() = default;
#endif

}  // namespace Vantor::internal
