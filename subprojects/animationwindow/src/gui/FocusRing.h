#pragma once

#include "Color.h"

#include <imgui.h>

namespace Vantor::internal {

// The ring around the widget that has the keyboard focus: a solid band of
// FOCUS_RING_WIDTH pixels right around the control, in a blue that stands
// out against white (a contrast ratio of about 6:1) and against the dark
// controls.
inline constexpr Color FOCUS_RING_COLOR{0, 95, 204, 255};
inline constexpr int FOCUS_RING_WIDTH = 2;

// Draws the ring around the control that covers controlMin to controlMax
// (window pixels), into the open panel, outside the panel's clipping.
void drawFocusRing(const ImVec2& controlMin, const ImVec2& controlMax);

}  // namespace Vantor::internal
