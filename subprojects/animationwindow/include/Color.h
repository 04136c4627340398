#pragma once

#include <cstdint>

namespace Vantor {

// An RGBA color with straight (not premultiplied) 8-bit channels. Four bytes,
// red first, so an array of colors is a row of RGBA pixels.
struct Color {
    std::uint8_t redChannel = 0;
    std::uint8_t greenChannel = 0;
    std::uint8_t blueChannel = 0;
    std::uint8_t alphaChannel = 255;

    // Opaque black.
    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : redChannel(red), greenChannel(green), blueChannel(blue), alphaChannel(alpha) {}
    // 0xRRGGBB when the value is at most 0xFFFFFF (opaque), else 0xRRGGBBAA.
    // Only the magnitude decides, so 0x00RRGGBB-style values with a zero red
    // byte always read as 0xRRGGBB.
    explicit constexpr Color(std::uint32_t hexValue) {
        const std::uint32_t rgba = hexValue <= 0xFFFFFFu ? (hexValue << 8) | 0xFFu : hexValue;
        redChannel = static_cast<std::uint8_t>(rgba >> 24);
        greenChannel = static_cast<std::uint8_t>(rgba >> 16);
        blueChannel = static_cast<std::uint8_t>(rgba >> 8);
        alphaChannel = static_cast<std::uint8_t>(rgba);
    }

    constexpr bool operator==(const Color&) const = default;

    // Named colors are declared here and defined as constants below.
    static const Color transparent;
    static const Color black;
    static const Color white;
};

inline constexpr Color Color::transparent{0, 0, 0, 0};
inline constexpr Color Color::black{0x000000u};
inline constexpr Color Color::white{0xFFFFFFu};

static_assert(sizeof(Color) == 4, "a Color is exactly four bytes: red, green, blue, alpha");

}  // namespace Vantor
