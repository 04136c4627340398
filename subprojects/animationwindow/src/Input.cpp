/*
 * Drains SDL's event queue into stored key, button, wheel and close-request state, which the query
 * methods read back. A press is therefore visible only after pump_events has run, and a key
 * pressed and released within one call already reads as up. The pointer position is the exception:
 * it is asked of SDL, not stored here.
 */
#include "AnimationWindow.h"

#include "internal/KeyboardKeyConverter.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

namespace Vantor {

void AnimationWindow::pump_events() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_KEYDOWN:
            // Repeats of a held key arrive as further key-down events and just store true again.
            keyStates[internal::convertSDLKeyToKeyboardKey(event.key.keysym)] = true;
            break;
        case SDL_KEYUP:
            keyStates[internal::convertSDLKeyToKeyboardKey(event.key.keysym)] = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) {
                leftMouseDown = down;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                rightMouseDown = down;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            // The last wheel event of a frame wins; touchpads report fractions.
            deltaMouseWheel = event.wheel.preciseY;
            break;
        default:
            break;
        }
        // A destroyed window has no GUI context left to feed.
        if (use_gui()) {
            ImGui_ImplSDL2_ProcessEvent(&event);
        }
    }
}

// A key that has had no event yet has no entry and reads as up; find, unlike operator[], adds
// none.
bool AnimationWindow::is_key_down(KeyboardKey key) const {
    const auto entry = keyStates.find(key);
    return entry != keyStates.end() && entry->second;
}

// SDL reports the position relative to the window that has the mouse focus, as of its last event
// pump.
Point AnimationWindow::get_mouse_coordinates() const {
    Point position{0, 0};
    SDL_GetMouseState(&position.x, &position.y);
    return position;
}

bool AnimationWindow::is_left_mouse_button_down() const {
    return leftMouseDown;
}

bool AnimationWindow::is_right_mouse_button_down() const {
    return rightMouseDown;
}

float AnimationWindow::get_delta_mouse_wheel() const {
    return deltaMouseWheel;
}

}  // namespace Vantor
