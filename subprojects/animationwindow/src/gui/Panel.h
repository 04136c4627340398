#pragma once

#include <imgui.h>

namespace Vantor::internal {

// Geometry of the GUI panels that a window's GUI opens (GuiLayer::openPanel):
// for startNuklearDraw, for every text and for every visible widget in its
// update.
// A panel holds one row that spans its content width; the row is this much
// lower than the panel, which leaves room for the panel's padding.
inline constexpr float PANEL_ROW_REDUCTION = 20.0f;
// No panel is lower than this, so that a row of at least 30 pixels fits.
inline constexpr float PANEL_MINIMUM_HEIGHT = 50.0f;
// A panel without a size reaches this far past the window's right and bottom edges.
inline constexpr int PANEL_EDGE_MARGIN = 20;

// The size of the one row of the panel that is open right now: its width is
// the panel's content width, its height the panel's height less
// PANEL_ROW_REDUCTION. Widgets size their single control with it, e.g.
//     ImGui::Button(label, Vantor::internal::currentPanelRowSize());
// Only meaningful while a panel is open: between startNuklearDraw and
// endNuklearDraw, or in a widget's update.
ImVec2 currentPanelRowSize();

}  // namespace Vantor::internal
