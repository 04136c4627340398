#pragma once

#include "Widget.h"

#include <imgui.h>

#include <cstdint>
#include <optional>

namespace Vantor::internal {

// Shows a widget's tooltip (Widget::setTooltip) once the pointer has rested
// on the widget's control for TOOLTIP_DELAY_MS, next to the pointer, over
// everything else, until the pointer leaves the control. A press of a mouse
// button hides it until the pointer has left the widget.
//
// The window calls, in its widget pass: observe for every visible widget,
// inside its panel after its update, then endPass with the time of the pass.
class HoverTooltip {
public:
    static constexpr std::uint64_t TOOLTIP_DELAY_MS = 500;

    // `controlMin` and `controlMax`: where the widget's control lies, in window pixels.
    void observe(const Widget& widget, const ImVec2& controlMin, const ImVec2& controlMax);
    // `nowMs`: SDL_GetTicks64 at the pass. True when the hint appeared or
    // went away in this pass: the GUI sizes a new hint in the frame it
    // appears in and shows it from the next frame on.
    bool endPass(std::uint64_t nowMs);

    // When (SDL_GetTicks64) a tooltip not shown yet is due; nothing when none is.
    std::optional<std::uint64_t> dueAt() const;

    // Forgets the widget under the pointer, as when the GUI goes away.
    void clear();

private:
    const Widget* hoveredThisPass = nullptr;
    const Widget* hovered = nullptr;
    std::uint64_t hoveredSinceMs = 0;
    bool shown = false;
    bool dismissed = false;
};

}  // namespace Vantor::internal
