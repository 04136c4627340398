#pragma once

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Vantor::internal {

// Shows a widget's tooltip (Widget::setTooltip) once the pointer has rested
// on the widget's control for TOOLTIP_DELAY_MS, next to the pointer, over
// everything else, until the pointer leaves the control. A press of a mouse
// button hides it until the pointer has left the widget.
//
// The window's GUI (GuiLayer) calls, in its widget pass: observe for every visible widget,
// inside its panel after its update, then endPass with the time of the pass.
// A widget is known by its tooltip text alone: each widget holds a text of
// its own, so the text's object tells the widgets apart, and the hint shows
// the text as it is when it appears.
class HoverTooltip {
public:
    static constexpr std::uint64_t TOOLTIP_DELAY_MS = 500;

    // `tooltip`: the widget's own text (Widget::getTooltip), empty for a
    // widget without a hint; it is read again when the hint is drawn.
    // `controlMin` and `controlMax`: where the widget's control lies, in window pixels.
    void observe(const std::string& tooltip, const ImVec2& controlMin, const ImVec2& controlMax);
    // `nowMs`: SDL_GetTicks64 at the pass. True when the hint appeared or
    // went away in this pass: the GUI sizes a new hint in the frame it
    // appears in and shows it from the next frame on.
    bool endPass(std::uint64_t nowMs);

    // When (SDL_GetTicks64) a tooltip not shown yet is due; nothing when none is.
    std::optional<std::uint64_t> dueAt() const;

    // Forgets the widget under the pointer, as when the GUI goes away.
    void clear();

private:
    const std::string* hoveredThisPass = nullptr;
    const std::string* hovered = nullptr;
    std::uint64_t hoveredSinceMs = 0;
    bool shown = false;
    bool dismissed = false;
};

}  // namespace Vantor::internal
