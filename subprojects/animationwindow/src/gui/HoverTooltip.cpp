/*
 * Shows a control's hint once the pointer has rested on it long enough. During a pass, observe
 * notes the hovered control's text; endPass then compares it with the previous pass, restarts or
 * continues the wait, and draws the hint.
 */
#include "gui/HoverTooltip.h"

namespace Vantor::internal {

void HoverTooltip::observe(const std::string& tooltip, const ImVec2& controlMin, const ImVec2& controlMax) {
    // Disabled widgets show their hint too, and a text field being edited
    // does not keep the hints of other widgets from showing.
    constexpr ImGuiHoveredFlags HOVER = ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem;
    if (!tooltip.empty() && ImGui::IsWindowHovered(HOVER) && ImGui::IsMouseHoveringRect(controlMin, controlMax)) {
        // Keeps the address, not a copy, so the string must live until endPass; a later match in
        // the same pass replaces it.
        hoveredThisPass = &tooltip;
    }
}

bool HoverTooltip::endPass(std::uint64_t nowMs) {
    const std::string* const shownBefore = shown ? hovered : nullptr;
    if (hoveredThisPass != hovered) {
        hovered = hoveredThisPass;
        hoveredSinceMs = nowMs;
        dismissed = false;
    }
    hoveredThisPass = nullptr;
    if (hovered != nullptr && ImGui::IsAnyMouseDown()) {
        // Stays set until the hovered string changes, so releasing the button does not bring the
        // hint back.
        dismissed = true;
    }
    shown = hovered != nullptr && !dismissed && nowMs - hoveredSinceMs >= TOOLTIP_DELAY_MS;
    if (shown) {
        ImGui::BeginTooltip();
        ImGui::TextUnformatted(hovered->data(), hovered->data() + hovered->size());
        ImGui::EndTooltip();
    }
    // True when a hint appeared, vanished or gave way to another.
    return (shown ? hovered : nullptr) != shownBefore;
}

std::optional<std::uint64_t> HoverTooltip::dueAt() const {
    if (hovered == nullptr || shown || dismissed) {
        return std::nullopt;
    }
    return hoveredSinceMs + TOOLTIP_DELAY_MS;
}

void HoverTooltip::clear() {
    hoveredThisPass = nullptr;
    hovered = nullptr;
    shown = false;
    dismissed = false;
}

}  // namespace Vantor::internal
