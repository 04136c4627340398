#pragma once

#include <cstddef>
#include <vector>

namespace Vantor::internal {

// True when the bytes hold a TrueType/OpenType font (or a collection whose
// font number `fontIndex` is one) whose table directory lies inside the
// buffer. The GUI library aborts on data that fails these checks, so a file
// is checked before it is handed over.
bool isUsableTrueTypeData(const unsigned char* data, std::size_t size, int fontIndex = 0);

// How many fonts the bytes of a font file hold: those of a collection (.ttc),
// 1 for any other file.
int fontCountOf(const unsigned char* data, std::size_t size);

// The characters of `wanted` that the font has glyphs for, in the same order.
// The data must have passed isUsableTrueTypeData with the same index.
std::vector<char32_t> charactersInFont(const unsigned char* data, int fontIndex, const std::vector<char32_t>& wanted);

}  // namespace Vantor::internal
