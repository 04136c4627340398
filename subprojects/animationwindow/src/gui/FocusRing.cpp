#include "gui/FocusRing.h"

#include <cmath>

namespace Vantor::internal {

void drawFocusRing(const ImVec2& controlMin, const ImVec2& controlMax) {
    // Whole pixels, so that the band is solid, not blended at its edges.
    const float left = std::floor(controlMin.x);
    const float top = std::floor(controlMin.y);
    const float right = std::floor(controlMax.x);
    const float bottom = std::floor(controlMax.y);
    const auto width = static_cast<float>(FOCUS_RING_WIDTH);
    const ImU32 color = IM_COL32(FOCUS_RING_COLOR.redChannel, FOCUS_RING_COLOR.greenChannel,
                                 FOCUS_RING_COLOR.blueChannel, FOCUS_RING_COLOR.alphaChannel);

    ImDrawList* drawList = ImGui::GetWindowDrawList();
    // The ring lies partly in the panel's padding, which its clipping cuts off.
    drawList->PushClipRect(ImVec2(left - width, top - width), ImVec2(right + width, bottom + width), false);
    drawList->AddRectFilled(ImVec2(left - width, top - width), ImVec2(right + width, top), color);
    drawList->AddRectFilled(ImVec2(left - width, bottom), ImVec2(right + width, bottom + width), color);
    drawList->AddRectFilled(ImVec2(left - width, top), ImVec2(left, bottom), color);
    drawList->AddRectFilled(ImVec2(right, top), ImVec2(right + width, bottom), color);
    drawList->PopClipRect();
}

}  // namespace Vantor::internal
