// draw_text: a text is a see-through GUI panel of its own at the text's
// position, holding the text in the face and size asked for.
#include "AnimationWindow.h"

#include "gui/ScopedStyle.h"
#include "text/FontCache.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Vantor {

void AnimationWindow::draw_text(Point position, std::string message, Color color, std::uint32_t fontSize, Font font) {
    if (fontSize == 0) {
        // Checked before anything is laid out, so no panel is left open.
        throw std::invalid_argument("Text cannot be drawn at font size 0; font sizes start at 1 pixel.");
    }
    if (!use_gui() || !guiFrameOpen) {
        return;
    }
    ++textCounter;
    // One font size per byte; a width beyond the panel arithmetic's range is
    // capped rather than wrapped around to a narrow panel.
    const std::uint64_t panelWidth = std::min<std::uint64_t>(std::uint64_t{fontSize} * message.size(),
                                                             std::numeric_limits<std::uint32_t>::max());
    // A text is only shown: its panel, wider and taller than the text itself,
    // must not take the pointer from widgets it happens to lie over.
    openPanel(position, "text" + std::to_string(textCounter), static_cast<std::uint32_t>(panelWidth), fontSize,
              PanelInput::passedThrough);
    try {
        fontCache->setFontFor(context.get(), font, fontSize, message);
    } catch (...) {
        endNuklearDraw();
        throw;
    }
    {
        const internal::ScopedStyleColor textColor(ImGuiCol_Text, color);
        ImGui::TextUnformatted(message.data(), message.data() + message.size());
    }
    endNuklearDraw();
}

}  // namespace Vantor
