#include "system/Utf8Path.h"

namespace sys {

// The fuzz target compiles the engine as C++17, which has no char8_t.
#if defined(__cpp_char8_t)

std::filesystem::path pathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#else

std::filesystem::path pathFromUtf8(const std::string& text) {
    return std::filesystem::u8path(text);
}

std::string utf8FromPath(const std::filesystem::path& path) {
    return path.u8string();
}

#endif

}  // namespace sys
