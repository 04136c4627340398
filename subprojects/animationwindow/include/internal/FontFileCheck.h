#pragma once

#include <cstddef>

namespace Vantor::internal {

// True when the bytes hold a TrueType/OpenType font (or a collection whose
// first font is one) whose table directory lies inside the buffer. The GUI
// library aborts on data that fails these checks, so a file is checked
// before it is handed over.
bool isUsableTrueTypeData(const unsigned char* data, std::size_t size);

}  // namespace Vantor::internal
