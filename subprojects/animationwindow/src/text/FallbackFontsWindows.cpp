// Fallback fonts on Windows, which has no fontconfig: the installed fonts
// are those the registry lists (for the machine and for the user) and the
// files in the fonts folder; a font serves the characters its character map
// has. Fonts of the face's family and style are tried first, then the
// system's fonts for many scripts, then all others by name.
#if defined(_WIN32) && !defined(ANIMATIONWINDOW_HAS_FONTCONFIG)

#include "text/FallbackFonts.h"
#include "text/FontFileCheck.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

namespace Vantor::internal {

namespace {

namespace fs = std::filesystem;

struct SystemFont {
    fs::path file;
    std::wstring name;  // as the registry names it ("Arial Bold (TrueType)"), or the file's
    bool bold = false;
    bool italic = false;
};

std::wstring lowerCase(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

bool contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

fs::path fontsFolder() {
    std::array<wchar_t, MAX_PATH> windows{};
    const UINT length = GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
    if (length == 0 || length >= windows.size()) {
        return fs::path(L"C:\\Windows\\Fonts");
    }
    return fs::path(std::wstring(windows.data(), length)) / L"Fonts";
}

bool isFontFile(const fs::path& file) {
    const std::wstring extension = lowerCase(file.extension().wstring());
    return extension == L".ttf" || extension == L".ttc" || extension == L".otf" || extension == L".otc";
}

SystemFont systemFont(fs::path file, std::wstring name) {
    const std::wstring lower = lowerCase(name);
    return {std::move(file), std::move(name), contains(lower, L"bold"),
            contains(lower, L"italic") || contains(lower, L"oblique")};
}

// The fonts a registry key lists: value names are the fonts' names, values
// their files, relative to the fonts folder or whole paths.
void addRegisteredFonts(HKEY root, const fs::path& folder, std::vector<SystemFont>& fonts) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return;
    }
    for (DWORD index = 0;; ++index) {
        std::array<wchar_t, 512> name{};
        std::array<wchar_t, MAX_PATH * 2> value{};
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD valueBytes = static_cast<DWORD>(value.size() * sizeof(wchar_t) - sizeof(wchar_t));
        DWORD type = 0;
        const LONG result = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(value.data()), &valueBytes);
        if (result == ERROR_NO_MORE_ITEMS) {
            break;
        }
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
            continue;
        }
        const fs::path file(std::wstring(value.data()));
        if (isFontFile(file)) {
            fonts.push_back(systemFont(file.is_absolute() ? file : folder / file, std::wstring(name.data(), nameLength)));
        }
    }
    RegCloseKey(key);
}

// The fonts the fonts folder holds that no registry entry names.
void addFolderFonts(const fs::path& folder, std::vector<SystemFont>& fonts) {
    std::set<std::wstring> listed;
    for (const SystemFont& font : fonts) {
        listed.insert(lowerCase(font.file.wstring()));
    }
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path file = entry->path();
        if (isFontFile(file) && !listed.contains(lowerCase(file.wstring()))) {
            fonts.push_back(systemFont(file, file.stem().wstring()));
        }
    }
}

// Families that look like the face, then Windows' fonts for many scripts
// (Chinese, Japanese, Korean, Indic, Thai, Arabic and Hebrew through
// Segoe UI and Arial themselves), best first.
std::vector<const wchar_t*> preferredFamilies(FallbackStyle::Family family) {
    switch (family) {
        case FallbackStyle::Family::serif:
            return {L"times new roman", L"cambria", L"simsun", L"mingliu", L"batang", L"noto serif", L"segoe ui",
                    L"arial", L"microsoft yahei", L"yu gothic", L"malgun gothic", L"nirmala ui", L"leelawadee ui",
                    L"ebrima", L"segoe ui symbol", L"segoe ui historic", L"noto"};
        case FallbackStyle::Family::monospace:
            return {L"consolas", L"courier new", L"cascadia", L"nsimsun", L"ms gothic", L"gulimche", L"noto sans mono",
                    L"segoe ui", L"arial", L"microsoft yahei", L"yu gothic", L"malgun gothic", L"nirmala ui",
                    L"leelawadee ui", L"ebrima", L"segoe ui symbol", L"segoe ui historic", L"noto"};
        case FallbackStyle::Family::sans:
            break;
    }
    return {L"segoe ui", L"arial", L"tahoma", L"microsoft yahei", L"microsoft jhenghei", L"yu gothic", L"meiryo",
            L"malgun gothic", L"nirmala ui", L"leelawadee ui", L"ebrima", L"gadugi", L"segoe ui symbol",
            L"segoe ui historic", L"noto sans", L"noto"};
}

// The order fonts are tried in for a style: the style's own (bold, italic)
// before others, then by the preferred families, then by name.
std::vector<SystemFont> inOrderOfPreference(std::vector<SystemFont> fonts, const FallbackStyle& style) {
    const std::vector<const wchar_t*> families = preferredFamilies(style.family);
    const auto rank = [&](const SystemFont& font) {
        const std::wstring name = lowerCase(font.name);
        const int styleMismatch = (font.bold != style.bold ? 1 : 0) + (font.italic != style.italic ? 1 : 0);
        std::size_t family = families.size();
        for (std::size_t i = 0; i < families.size(); ++i) {
            if (name.rfind(families[i], 0) == 0) {
                family = i;
                break;
            }
        }
        return std::make_tuple(styleMismatch, family, name);
    };
    std::stable_sort(fonts.begin(), fonts.end(),
                     [&](const SystemFont& a, const SystemFont& b) { return rank(a) < rank(b); });
    return fonts;
}

std::vector<unsigned char> fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

struct FallbackFonts::FontLibrary {
    std::vector<SystemFont> fonts;
};

FallbackFonts::FallbackFonts() = default;
FallbackFonts::~FallbackFonts() = default;

std::map<FontFileFace, std::vector<char32_t>> FallbackFonts::fontsFor(const FallbackStyle& style,
                                                                     const std::vector<char32_t>& characters) {
    std::map<FontFileFace, std::vector<char32_t>> served;
    if (characters.empty()) {
        return served;
    }
    if (!library) {
        library = std::make_unique<FontLibrary>();
        const fs::path folder = fontsFolder();
        addRegisteredFonts(HKEY_LOCAL_MACHINE, folder, library->fonts);
        addRegisteredFonts(HKEY_CURRENT_USER, folder, library->fonts);
        addFolderFonts(folder, library->fonts);
    }
    std::vector<char32_t> unserved = characters;
    std::sort(unserved.begin(), unserved.end());
    unserved.erase(std::unique(unserved.begin(), unserved.end()), unserved.end());
    std::set<fs::path> read;
    for (const SystemFont& font : inOrderOfPreference(library->fonts, style)) {
        if (unserved.empty()) {
            break;
        }
        // A file registered under several names is read once.
        if (!read.insert(font.file).second) {
            continue;
        }
        const std::vector<unsigned char> data = fileBytes(font.file);
        const int faces = fontCountOf(data.data(), data.size());
        for (int index = 0; index < faces && !unserved.empty(); ++index) {
            if (!isUsableTrueTypeData(data.data(), data.size(), index)) {
                continue;
            }
            const std::vector<char32_t> found = charactersInFont(data.data(), index, unserved);
            if (found.empty()) {
                continue;
            }
            std::vector<char32_t>& mine = served[{font.file, index}];
            mine.insert(mine.end(), found.begin(), found.end());
            std::vector<char32_t> left;
            std::set_difference(unserved.begin(), unserved.end(), found.begin(), found.end(),
                                std::back_inserter(left));
            unserved = std::move(left);
        }
    }
    return served;
}

}  // namespace Vantor::internal

#endif
