// Text: a text is a see-through GUI panel of its own at the text's position,
// holding the text in the face and size asked for; measureText tells where
// in that panel the text lies.
#include "drawing/Canvas.h"

#include "gui/ScopedStyle.h"
#include "text/FontCache.h"
#include "widgets/GuiLayer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Vantor::internal {

void Canvas::drawText(Point position, std::string_view message, Color color, std::uint32_t fontSize, Font font) {
    if (fontSize == 0) {
        // Checked before anything is laid out, so no panel is left open.
        throw std::invalid_argument("Text cannot be drawn at font size 0; font sizes start at 1 pixel.");
    }
    if (!gui.frameIsOpen()) {
        return;
    }
    ++textCounter;
    // One font size per byte; a width beyond the panel arithmetic's range is
    // capped rather than wrapped around to a narrow panel.
    const std::uint64_t panelWidth = std::min<std::uint64_t>(std::uint64_t{fontSize} * message.size(),
                                                             std::numeric_limits<std::uint32_t>::max());
    // A text is only shown: its panel, wider and taller than the text itself,
    // must not take the pointer from widgets it happens to lie over.
    gui.openPanel(position, "text" + std::to_string(textCounter), static_cast<std::uint32_t>(panelWidth), fontSize,
                  GuiLayer::PanelInput::passedThrough);
    try {
        gui.fonts().setFontFor(gui.context(), font, fontSize, message);
    } catch (...) {
        gui.closePanel();
        throw;
    }
    {
        const ScopedStyleColor textColor(ImGuiCol_Text, color);
        ImGui::TextUnformatted(message.data(), message.data() + message.size());
    }
    gui.closePanel();
}

TextBounds Canvas::measureText(std::string_view message, std::uint32_t fontSize, Font font) const {
    if (fontSize == 0) {
        throw std::invalid_argument("Text cannot be measured at font size 0; font sizes start at 1 pixel.");
    }
    if (gui.context() == nullptr || renderer == nullptr) {
        return {};
    }
    gui.use();
    const ImVec2 size = gui.fonts().textSize(gui.context(), font, fontSize, message);
    // The text starts at its panel's padding; whole units that hold it, as
    // the GUI rounds a text's size itself.
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    return {static_cast<int>(padding.x), static_cast<int>(padding.y), static_cast<int>(std::floor(size.x + 0.99999f)),
            static_cast<int>(std::floor(size.y + 0.99999f))};
}

}  // namespace Vantor::internal
