#include "Button.h"

#include "gui/Panel.h"
#include "gui/ScopedStyle.h"

#define IMGUI_DEFINE_MATH_OPERATORS
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <utility>

namespace Vantor {

namespace {

// Draws the label into the last emitted item, centred like the GUI's own
// button text. Drawn by hand because the GUI would cut a label at "##" and
// would derive the control's identity from it.
void drawLabelOverLastItem(const std::string& label) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImRect bounds(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    // Like any zero-terminated label, the text ends at an embedded zero.
    const char* const begin = label.c_str();
    const char* const end = begin + std::strlen(begin);
    ImGui::RenderTextClippedEx(ImGui::GetWindowDrawList(), bounds.Min + style.FramePadding,
                               bounds.Max - style.FramePadding, begin, end, nullptr, style.ButtonTextAlign,
                               &bounds);
}

}  // namespace

Button::Button(Point position, std::uint32_t width, std::uint32_t height, std::string label)
    : Widget(position, width, height), label(std::move(label)), controlId("##" + name) {
    setKeyboardRole(KeyboardRole::button);
}

void Button::setLabel(std::string newLabel) {
    label = std::move(newLabel);
}

void Button::setColors(const WidgetColors& newColors) {
    colors = newColors;
}

const WidgetColors& Button::getColors() const {
    return colors;
}

bool Button::emitControl() const {
    using internal::ScopedStyleColor;
    const ScopedStyleColor text(ImGuiCol_Text, colors.text);
    const ScopedStyleColor normal(ImGuiCol_Button, colors.background);
    const ScopedStyleColor hover(ImGuiCol_ButtonHovered, colors.hovered);
    const ScopedStyleColor active(ImGuiCol_ButtonActive, colors.active);
    const ScopedStyleColor border(ImGuiCol_Border, colors.border);
    // The default style draws frames without a border; one pixel shows it.
    const internal::ScopedStyleVar borderSize(ImGuiStyleVar_FrameBorderSize,
                                              colors.border.alphaChannel > 0 ? 1.0f : 0.0f);

    const bool clicked = ImGui::Button(controlId.c_str(), internal::currentPanelRowSize());
    drawLabelOverLastItem(label);
    return clicked;
}

// The window's context is the current GUI context during its widget pass.
void Button::update(ImGuiContext* /*context*/, bool& eventFired) {
    // The callback runs after the style overrides are gone: whatever it does,
    // including throwing, cannot unbalance the GUI's style stacks.
    const bool clicked = emitControl();
    if ((clicked || isPressedByKeyboard()) && !eventFired) {
        fire();
        eventFired = true;
    }
}

}  // namespace Vantor
