// Waiting between frames until something may change what the window shows.
#include "AnimationWindow.h"

#include "gui/GuiInputQueue.h"
#include "gui/HoverTooltip.h"
#include "input/InputState.h"
#include "window/WakeEvent.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vantor {

namespace internal {

std::uint32_t wakeEventType() {
    // Initialised once, thread-safely, by the first window.
    static const std::uint32_t type = [] {
        const Uint32 registered = SDL_RegisterEvents(1);
        return registered == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : registered;
    }();
    return type;
}

}  // namespace internal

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

double AnimationWindow::seconds_until_gui_changes() const {
    double soonest = std::numeric_limits<double>::infinity();
    if (!context) {
        return soonest;
    }
    const ImGuiContext& gui = *context;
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
    if (const auto due = hoverTooltip->dueAt()) {
        const std::uint64_t now = SDL_GetTicks64();
        soonest = std::min(soonest, *due > now ? static_cast<double>(*due - now) / 1000.0 : 0.0);
    }
    return std::max(soonest, 0.0);
}

bool AnimationWindow::has_pending_input() const {
    // Files dropped during the last event pump are the program's to take in
    // the next frame (get_dropped_files), like input the GUI has not been
    // given yet.
    return guiInput->hasPending() || framesToAnswerInput > 0 || wakeRequested.load() || !input->droppedFiles().empty();
}

void AnimationWindow::wake_up() {
    // One event per wait is enough; wait_for_input takes the request.
    if (!wakeRequested.exchange(true)) {
        SDL_Event event{};
        event.type = internal::wakeEventType();
        SDL_PushEvent(&event);
    }
}

bool AnimationWindow::wait_for_input(double maxSeconds) {
    if (wakeRequested.exchange(false) || !window || closeRequested || has_pending_input()) {
        return true;
    }
    double seconds = std::isnan(maxSeconds) ? 0.0 : std::max(maxSeconds, 0.0);
    seconds = std::min(seconds, seconds_until_gui_changes());
    if (seconds <= 0.0) {
        return false;
    }
    // Whole milliseconds, rounded up, so that the time asked for has passed.
    constexpr double LONGEST_MS = static_cast<double>(std::numeric_limits<int>::max());
    const int timeoutMs = std::isinf(seconds) ? -1 : static_cast<int>(std::min(std::ceil(seconds * 1000.0), LONGEST_MS));
    // Blocks in the system until an event is there, without taking it.
    const bool eventArrived = SDL_WaitEventTimeout(nullptr, timeoutMs) != 0;
    // SDL marks where the events it had end with a sentinel event, which
    // would end next_frame's event pump before the events that came later.
    SDL_FlushEvent(SDL_POLLSENTINEL);
    // The caller draws a frame next, which shows what any wake-up until now
    // was for; its event, if still queued, is no input.
    wakeRequested.store(false);
    return eventArrived;
}

}  // namespace Vantor
