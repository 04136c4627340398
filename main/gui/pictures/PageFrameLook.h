#pragma once

// How a page shows in the strip and in the view of all pages: a page that
// "Remove" takes away is framed in red with its number in red; one that
// stays has a thin grey frame. One look for both, so that a marked page
// reads the same wherever it is seen.

#include "Color.h"

namespace gui::page_look {

inline constexpr Vantor::Color REMOVED_FRAME(204, 0, 0, 255);
inline constexpr int REMOVED_FRAME_WIDTH = 3;
inline constexpr Vantor::Color REMOVED_NUMBER(176, 0, 0, 255);
inline constexpr Vantor::Color KEPT_FRAME(150, 150, 150, 255);
inline constexpr int KEPT_FRAME_WIDTH = 1;
inline constexpr Vantor::Color KEPT_TEXT(96, 96, 96, 255);
// A page whose picture is on its way, and one that has none: the empty page.
inline constexpr Vantor::Color WAITING_FILL(226, 226, 226, 255);
inline constexpr Vantor::Color EMPTY_PAGE(255, 255, 255, 255);

}  // namespace gui::page_look
