/*
 * Translates single SDL events into the toolkit's InputEvent and keeps no state between calls. The
 * caller passes in the modifiers and the display scale it tracks. A key event's result carries
 * modifiers read from the event itself, which the caller can keep and hand back for the button and
 * wheel events that follow.
 */
#include "input/InputEventConverter.h"

#include "input/KeyboardKeyConverter.h"

#include <cmath>

namespace Vantor::internal {

namespace {

MouseButton mouseButtonOf(Uint8 sdlButton) noexcept {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return MouseButton::left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::middle;
    default:
        return MouseButton::other;
    }
}

}  // namespace

// Each of these SDL masks joins the bits of the left and the right key, so either side sets the
// flag. Lock bits such as Caps Lock are dropped.
KeyModifiers keyModifiersOf(std::uint16_t sdlModifiers) noexcept {
    return {.shift = (sdlModifiers & KMOD_SHIFT) != 0,
            .ctrl = (sdlModifiers & KMOD_CTRL) != 0,
            .alt = (sdlModifiers & KMOD_ALT) != 0,
            .system = (sdlModifiers & KMOD_GUI) != 0};
}

std::optional<InputEvent> inputEventOf(const SDL_Event& event, KeyModifiers held, float displayScale) noexcept {
    InputEvent seen;
    seen.modifiers = held;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        seen.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::keyDown : InputEvent::Kind::keyUp;
        seen.modifiers = keyModifiersOf(event.key.keysym.mod);
        seen.key = convertSDLKeyToKeyboardKey(event.key.keysym);
        // SDL sends further key-down events while a key is held; only those are marked, a key-up
        // is not.
        seen.repeat = event.type == SDL_KEYDOWN && event.key.repeat != 0;
        return seen;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        seen.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::buttonDown : InputEvent::Kind::buttonUp;
        seen.button = mouseButtonOf(event.button.button);
        // As get_mouse_coordinates tells a position.
        seen.position = displayScale == 1.0f
                            ? Point{event.button.x, event.button.y}
                            : Point{static_cast<int>(std::floor(event.button.x / displayScale)),
                                    static_cast<int>(std::floor(event.button.y / displayScale))};
        return seen;
    case SDL_MOUSEWHEEL:
        seen.kind = InputEvent::Kind::wheel;
        seen.wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        return seen;
    default:
        // Drops and window events, for example, end here; InputState::take still handles drops in
        // its own switch.
        return std::nullopt;
    }
}

}  // namespace Vantor::internal
