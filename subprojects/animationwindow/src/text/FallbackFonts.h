#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace Vantor::internal {

// One font of a font file; collections (.ttc) hold several.
struct FontFileFace {
    std::filesystem::path file;
    int index = 0;

    auto operator<=>(const FontFileFace&) const = default;
};

// The look a fallback font should share with the face it stands in for.
struct FallbackStyle {
    enum class Family { sans, serif, monospace };
    Family family = Family::sans;
    bool bold = false;
    bool italic = false;
};

// Finds installed fonts for characters that a face lacks, the way desktop
// programs do: through fontconfig, where the system has it; on Windows among
// the fonts the registry lists and the fonts folder holds, by their
// character maps (FallbackFontsWindows.cpp). Elsewhere (macOS) no fallback
// font is found.
class FallbackFonts {
public:
    FallbackFonts();
    ~FallbackFonts();
    FallbackFonts(const FallbackFonts&) = delete;
    FallbackFonts& operator=(const FallbackFonts&) = delete;

    // For each installed TrueType or OpenType font that should serve some of
    // the characters, the characters it serves: the best match for `style`
    // that has a character serves it. Characters no font has are left out.
    std::map<FontFileFace, std::vector<char32_t>> fontsFor(const FallbackStyle& style,
                                                          const std::vector<char32_t>& characters);

private:
    struct FontLibrary;
    std::unique_ptr<FontLibrary> library;  // loaded at the first search
};

}  // namespace Vantor::internal
