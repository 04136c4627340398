#include "AnimationWindow.h"

#include "gui/GuiInputQueue.h"
#include "input/InputEventConverter.h"
#include "input/KeyboardKeyConverter.h"

#include <SDL.h>

#include <cmath>
#include <optional>

namespace Vantor {

namespace {

// Windows tells each monitor's scale, and a window that moves across them
// learns it cheaply; on X11 the desktop has one scale for all its screens.
#ifdef _WIN32
constexpr bool SCALE_MAY_CHANGE_ON_MOVE = true;
#else
constexpr bool SCALE_MAY_CHANGE_ON_MOVE = false;
#endif

}  // namespace

void AnimationWindow::pump_events() {
    keysPressed.clear();
    keysReleased.clear();
    leftMousePressed = leftMouseReleased = false;
    rightMousePressed = rightMouseReleased = false;
    droppedFiles.clear();
    inputEvents.clear();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (const std::optional<InputEvent> seen = internal::inputEventOf(event, heldModifiers, displayScale)) {
            inputEvents.push_back(*seen);
            if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
                // SDL's current state may already be that of a later event.
                heldModifiers = seen->modifiers;
            }
        }
        switch (event.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_KEYDOWN: {
            const KeyboardKey key = internal::convertSDLKeyToKeyboardKey(event.key.keysym);
            keyStates[key] = true;
            if (event.key.repeat == 0) {
                keysPressed.insert(key);
            }
            break;
        }
        case SDL_KEYUP: {
            const KeyboardKey key = internal::convertSDLKeyToKeyboardKey(event.key.keysym);
            keyStates[key] = false;
            keysReleased.insert(key);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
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
        case SDL_WINDOWEVENT:
            // A window moved to a monitor of another scale takes its scale.
            if (window && event.window.windowID == SDL_GetWindowID(window.get()) &&
                (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
                 (SCALE_MAY_CHANGE_ON_MOVE && event.window.event == SDL_WINDOWEVENT_MOVED))) {
                follow_desktop_scale();
            }
            break;
        case SDL_MOUSEWHEEL:
            // The last wheel event of a frame wins; touchpads report fractions.
            deltaMouseWheel = event.wheel.preciseY;
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            // Both carry a string that SDL hands over to be freed.
            if (event.drop.file != nullptr) {
                if (event.type == SDL_DROPFILE) {
                    droppedFiles.emplace_back(event.drop.file);
                }
                SDL_free(event.drop.file);
                event.drop.file = nullptr;
            }
            break;
        default:
            break;
        }
        // A destroyed window has no GUI context left to feed. The GUI gets
        // the events over the next frames (begin_gui_frame).
        if (use_gui()) {
            guiInput->push(event);
        }
    }
}

bool AnimationWindow::is_key_down(KeyboardKey key) const {
    const auto entry = keyStates.find(key);
    return entry != keyStates.end() && entry->second;
}

bool AnimationWindow::was_key_pressed(KeyboardKey key) const {
    return keysPressed.contains(key);
}

bool AnimationWindow::was_key_released(KeyboardKey key) const {
    return keysReleased.contains(key);
}

Point AnimationWindow::get_mouse_coordinates() const {
    Point position{0, 0};
    SDL_GetMouseState(&position.x, &position.y);
    if (displayScale != 1.0f) {
        // In layout units, as everything the program draws.
        position = {static_cast<int>(std::floor(position.x / displayScale)),
                    static_cast<int>(std::floor(position.y / displayScale))};
    }
    return position;
}

bool AnimationWindow::is_mouse_in_window() const {
    return window != nullptr && SDL_GetMouseFocus() == window.get();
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

bool AnimationWindow::was_left_mouse_button_pressed() const {
    return leftMousePressed;
}

bool AnimationWindow::was_left_mouse_button_released() const {
    return leftMouseReleased;
}

bool AnimationWindow::was_right_mouse_button_pressed() const {
    return rightMousePressed;
}

bool AnimationWindow::was_right_mouse_button_released() const {
    return rightMouseReleased;
}

const std::vector<InputEvent>& AnimationWindow::get_input_events() const {
    return inputEvents;
}

const std::vector<std::string>& AnimationWindow::get_dropped_files() const {
    return droppedFiles;
}

}  // namespace Vantor
