// Waiting between frames until something may change what the window shows.
#include "window/FrameLoop.h"

#include "input/InputState.h"
#include "widgets/GuiLayer.h"
#include "window/WakeEvent.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vantor::internal {

std::uint32_t wakeEventType() {
    // Initialised once, thread-safely, by the first window.
    static const std::uint32_t type = [] {
        const Uint32 registered = SDL_RegisterEvents(1);
        return registered == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : registered;
    }();
    return type;
}

bool FrameLoop::hasPendingInput() const {
    // Files dropped during the last event pump are the program's to take in
    // the next frame (get_dropped_files), like input the GUI has not been
    // given yet.
    return gui.hasPendingInput() || wakeRequested.load() || !input.droppedFiles().empty();
}

void FrameLoop::wakeUp() {
    // One event per wait is enough; wait_for_input takes the request.
    if (!wakeRequested.exchange(true)) {
        SDL_Event event{};
        event.type = wakeEventType();
        SDL_PushEvent(&event);
    }
}

bool FrameLoop::waitForInput(double maxSeconds) {
    if (wakeRequested.exchange(false) || !window || closeRequested || hasPendingInput()) {
        return true;
    }
    double seconds = std::isnan(maxSeconds) ? 0.0 : std::max(maxSeconds, 0.0);
    seconds = std::min(seconds, gui.secondsUntilChange());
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

}  // namespace Vantor::internal
