/*
 * Measures whichever ImGui window is open at the time of the call and stores nothing.
 */
#include "gui/Panel.h"

namespace Vantor::internal {

ImVec2 currentPanelRowSize() {
    const float contentWidth = ImGui::GetWindowContentRegionMax().x - ImGui::GetWindowContentRegionMin().x;
    return ImVec2(contentWidth, ImGui::GetWindowHeight() - PANEL_ROW_REDUCTION);
}

}  // namespace Vantor::internal
