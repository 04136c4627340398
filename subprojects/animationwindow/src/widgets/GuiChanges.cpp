// When the GUI shows something new by itself, without input: the text
// cursor's blink in the field being edited, and a tooltip that is due.
#include "widgets/GuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Vantor::internal {

namespace {

// The text cursor's blink in the GUI's edit boxes: shown while the blink
// timer (seconds, set below 0 by every edit) is at most 0, or while it is at
// most 0.8 s into its 1.2 s cycle; hidden for the rest of the cycle.
constexpr double BLINK_CYCLE = 1.2;
constexpr double BLINK_SHOWN = 0.8;
// The cursor changes when the timer has passed the boundary; a little more
// makes sure the frame after the wait is past it.
constexpr double PAST_THE_CHANGE = 0.002;

// Seconds the blink timer has to run from `timer` until the cursor appears
// or disappears.
double blinkTimeToChange(double timer) {
    if (timer <= 0.0) {
        return BLINK_SHOWN - timer;
    }
    const double phase = std::fmod(timer, BLINK_CYCLE);
    return phase <= BLINK_SHOWN ? BLINK_SHOWN - phase : BLINK_CYCLE - phase;
}

double secondsSince(std::uint64_t performanceCount) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    return now > performanceCount
               ? static_cast<double>(now - performanceCount) / static_cast<double>(SDL_GetPerformanceFrequency())
               : 0.0;
}

}  // namespace

double GuiLayer::secondsUntilChange() const {
    double soonest = std::numeric_limits<double>::infinity();
    if (!guiContext) {
        return soonest;
    }
    const ImGuiContext& gui = *guiContext;
    if (gui.IO.ConfigInputTextCursorBlink && gui.ActiveId != 0 && gui.InputTextState.ID == gui.ActiveId) {
        // The timer as of the last frame; the open frame advances it by the
        // time since the frame before, its DeltaTime, and the next frame by
        // the time from the open frame's start to its own.
        const double timer = gui.InputTextState.CursorAnim;
        const double openFrameStep = gui.IO.DeltaTime;
        if (blinkTimeToChange(timer) < openFrameStep) {
            return 0.0;
        }
        const double afterOpenFrame = timer + openFrameStep;
        soonest = blinkTimeToChange(afterOpenFrame) + PAST_THE_CHANGE - secondsSince(guiFrameBegan);
    }
    if (const auto due = hoverTooltip.dueAt()) {
        const std::uint64_t now = SDL_GetTicks64();
        soonest = std::min(soonest, *due > now ? static_cast<double>(*due - now) / 1000.0 : 0.0);
    }
    return std::max(soonest, 0.0);
}

}  // namespace Vantor::internal
