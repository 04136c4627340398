/*
 * Gathers a window's SDL events into state that can be queried between pumps. After beginPump,
 * take runs once per event: it first records the converted event, then updates the flags and sets
 * that the queries read. Down states, the wheel and the held modifiers outlast a pump, while
 * presses, releases, events and drops do not. The pointer's position and focus are asked of SDL at
 * the moment of the query.
 */
#include "input/InputState.h"

#include "input/InputEventConverter.h"
#include "input/KeyboardKeyConverter.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace Vantor::internal {

void InputState::setWindow(const SDL_Window* newWindow) {
    window = newWindow;
}

void InputState::setDisplayScale(float scale) {
    displayScale = scale;
}

// Without this, a click made with Shift already down before the first key event would be reported
// without Shift.
void InputState::readHeldModifiers() {
    heldModifiers = keyModifiersOf(static_cast<std::uint16_t>(SDL_GetModState()));
}

void InputState::forgetWheel() {
    wheel = 0.0f;
}

// Down states stay untouched, because a mouse button held across pumps sends no new event that
// could restore them.
void InputState::beginPump() {
    keysPressed.clear();
    keysReleased.clear();
    leftMousePressed = leftMouseReleased = false;
    rightMousePressed = rightMouseReleased = false;
    dropped.clear();
    inputEvents.clear();
}

void InputState::take(SDL_Event& event) {
    // With Shift down, click, Shift up in one pump, the click still carries Shift, since events
    // are converted in their order.
    if (const std::optional<InputEvent> seen = inputEventOf(event, heldModifiers, displayScale)) {
        inputEvents.push_back(*seen);
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            // SDL's current state may already be that of a later event.
            heldModifiers = seen->modifiers;
        }
    }
    switch (event.type) {
    case SDL_KEYDOWN: {
        const KeyboardKey key = convertSDLKeyToKeyboardKey(event.key.keysym);
        keyStates[key] = true;
        // A held key counts as pressed once, though its repeats keep it down.
        if (event.key.repeat == 0) {
            keysPressed.insert(key);
        }
        break;
    }
    case SDL_KEYUP: {
        const KeyboardKey key = convertSDLKeyToKeyboardKey(event.key.keysym);
        keyStates[key] = false;
        keysReleased.insert(key);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A click that begins and ends within one pump sets both the pressed and the released
        // flag, while the button ends as up.
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT) {
            leftMouseDown = down;
            (down ? leftMousePressed : leftMouseReleased) = true;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            rightMouseDown = down;
            (down ? rightMousePressed : rightMouseReleased) = true;
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        // The last wheel event of a frame wins; touchpads report fractions.
        wheel = event.wheel.preciseY;
        break;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
        // Both carry a string that SDL hands over to be freed.
        if (event.drop.file != nullptr) {
            if (event.type == SDL_DROPFILE) {
                dropped.emplace_back(event.drop.file);
            }
            SDL_free(event.drop.file);
            event.drop.file = nullptr;
        }
        break;
    default:
        break;
    }
}

bool InputState::isKeyDown(KeyboardKey key) const {
    // A key that has had no event yet has no entry and counts as up.
    const auto entry = keyStates.find(key);
    return entry != keyStates.end() && entry->second;
}

bool InputState::wasKeyPressed(KeyboardKey key) const {
    return keysPressed.contains(key);
}

bool InputState::wasKeyReleased(KeyboardKey key) const {
    return keysReleased.contains(key);
}

Point InputState::mouseCoordinates() const {
    Point position{0, 0};
    SDL_GetMouseState(&position.x, &position.y);
    // At scale 1.5, pixel 100 becomes 66. Flooring takes pixel -1 to -1, where a bare cast would
    // give 0.
    if (displayScale != 1.0f) {
        // In layout units, as everything the program draws.
        position = {static_cast<int>(std::floor(position.x / displayScale)),
                    static_cast<int>(std::floor(position.y / displayScale))};
    }
    return position;
}

bool InputState::isMouseInWindow() const {
    // SDL reports null when no window has the mouse, which would equal a null window without the
    // first test.
    return window != nullptr && SDL_GetMouseFocus() == window;
}

}  // namespace Vantor::internal
