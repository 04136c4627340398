#pragma once

#include "InputEvent.h"
#include "KeyboardKey.h"
#include "Point.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Vantor::internal {

// What a window's event pumps tell of the keyboard and the mouse: which keys
// and buttons are down, which went down or up during the last pump, the
// wheel, the pump's key, button and wheel events in order, and the files
// dropped onto the window. The window hands over every event of a pump
// (take) after beginPump.
class InputState {
public:
    // The window that is_mouse_in_window asks about; null once it is gone.
    void setWindow(const SDL_Window* window);
    // Positions are told in layout units of this many display pixels; 1
    // until set.
    void setDisplayScale(float scale);
    // Takes the modifiers held now, as the window opens; key events keep
    // them up to date.
    void readHeldModifiers();

    // A frame was shown: the wheel's movement belongs to the frame before.
    void forgetWheel();
    // What went down or up, the events and the dropped files of the last
    // pump are forgotten.
    void beginPump();
    // Takes what one event of the pump tells. The string that SDL hands
    // over with a dropped file or text is freed here, and the event no
    // longer points at it.
    void take(SDL_Event& event);

    bool isKeyDown(KeyboardKey key) const;
    bool wasKeyPressed(KeyboardKey key) const;
    bool wasKeyReleased(KeyboardKey key) const;
    Point mouseCoordinates() const;
    bool isMouseInWindow() const;
    bool isLeftMouseButtonDown() const { return leftMouseDown; }
    bool isRightMouseButtonDown() const { return rightMouseDown; }
    bool wasLeftMouseButtonPressed() const { return leftMousePressed; }
    bool wasLeftMouseButtonReleased() const { return leftMouseReleased; }
    bool wasRightMouseButtonPressed() const { return rightMousePressed; }
    bool wasRightMouseButtonReleased() const { return rightMouseReleased; }
    float deltaMouseWheel() const { return wheel; }
    const std::vector<InputEvent>& events() const { return inputEvents; }
    const std::vector<std::string>& droppedFiles() const { return dropped; }

private:
    const SDL_Window* window = nullptr;
    float displayScale = 1.0f;
    std::unordered_map<KeyboardKey, bool> keyStates;
    bool leftMouseDown = false;
    bool rightMouseDown = false;
    float wheel = 0.0f;
    // What went down or up during the last event pump.
    std::unordered_set<KeyboardKey> keysPressed;
    std::unordered_set<KeyboardKey> keysReleased;
    bool leftMousePressed = false;
    bool leftMouseReleased = false;
    bool rightMousePressed = false;
    bool rightMouseReleased = false;
    std::vector<std::string> dropped;
    // The events of the last pump, and the modifiers as of the last key
    // event, which button and wheel events are given.
    std::vector<InputEvent> inputEvents;
    KeyModifiers heldModifiers;
};

}  // namespace Vantor::internal
