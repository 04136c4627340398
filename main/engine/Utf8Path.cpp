/*
 * Converts between UTF-8 strings and paths through char8_t text, so the platform's narrow encoding
 * plays no part.
 */
#include "Utf8Path.h"

std::filesystem::path pathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
