#include "text/FontFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The same TrueType reader the GUI library bakes fonts with, in a private
// copy, so that a file is accepted exactly when the baker can open it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>

namespace Vantor::internal {

namespace {

std::uint32_t readBigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

std::uint16_t readBigEndian16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

}  // namespace

bool isUsableTrueTypeData(const unsigned char* data, std::size_t size, int fontIndex) {
    constexpr std::size_t OFFSET_TABLE_SIZE = 12;
    constexpr std::size_t TABLE_RECORD_SIZE = 16;
    if (data == nullptr || fontIndex < 0 || size < OFFSET_TABLE_SIZE || size > INT32_MAX) {
        return false;
    }
    // A collection lists its fonts' offsets after its 12-byte header; the
    // reader looks the offset up without knowing the buffer's end.
    constexpr std::size_t COLLECTION_OFFSET_SIZE = 4;
    if (std::memcmp(data, "ttcf", 4) == 0 &&
        OFFSET_TABLE_SIZE + (static_cast<std::size_t>(fontIndex) + 1) * COLLECTION_OFFSET_SIZE > size) {
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(data, fontIndex);
    if (offset < 0 || static_cast<std::size_t>(offset) + OFFSET_TABLE_SIZE > size) {
        return false;
    }
    // The reader trusts the table directory; make sure it, and every table it
    // names, lies inside the buffer before the reader walks it.
    const unsigned char* font = data + offset;
    const std::size_t tableCount = readBigEndian16(font + 4);
    if (static_cast<std::size_t>(offset) + OFFSET_TABLE_SIZE + tableCount * TABLE_RECORD_SIZE > size) {
        return false;
    }
    for (std::size_t table = 0; table < tableCount; ++table) {
        const unsigned char* record = font + OFFSET_TABLE_SIZE + table * TABLE_RECORD_SIZE;
        const std::uint64_t tableOffset = readBigEndian32(record + 8);
        const std::uint64_t tableLength = readBigEndian32(record + 12);
        if (tableOffset + tableLength > size) {
            return false;
        }
    }
    stbtt_fontinfo info;
    return stbtt_InitFont(&info, data, offset) != 0;
}

int fontCountOf(const unsigned char* data, std::size_t size) {
    constexpr std::size_t COLLECTION_HEADER_SIZE = 12;
    constexpr std::uint32_t MOST_FONTS = 1024;
    if (data == nullptr || size < COLLECTION_HEADER_SIZE || std::memcmp(data, "ttcf", 4) != 0) {
        return 1;
    }
    return static_cast<int>(std::min(readBigEndian32(data + 8), MOST_FONTS));
}

std::vector<char32_t> charactersInFont(const unsigned char* data, int fontIndex, const std::vector<char32_t>& wanted) {
    std::vector<char32_t> found;
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, fontIndex)) == 0) {
        return found;
    }
    for (const char32_t character : wanted) {
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(character)) != 0) {
            found.push_back(character);
        }
    }
    return found;
}

}  // namespace Vantor::internal
