#pragma once

// A rendered page as it travels from the render worker to the window
// (RenderProtocol.h's pagePixels).

#include <cstdint>
#include <vector>

namespace preview {

// A rendered page: width x height pixels, row by row from the top-left
// corner, each a packed 32-bit ARGB word in the host's byte order (alpha in
// the top byte, then red, green and blue: SDL_PIXELFORMAT_ARGB8888, the
// toolkit's own format, so that a texture takes them as they are). Opaque:
// pages are rendered on white paper.
struct PagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

}  // namespace preview
