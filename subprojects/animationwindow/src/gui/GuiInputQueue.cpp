#include "gui/GuiInputQueue.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <cfloat>

namespace Vantor::internal {

namespace {

// The GUI's number for an SDL mouse button, or -1 for one it does not use.
int guiMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return ImGuiMouseButton_Left;
    case SDL_BUTTON_RIGHT:
        return ImGuiMouseButton_Right;
    case SDL_BUTTON_MIDDLE:
        return ImGuiMouseButton_Middle;
    default:
        return -1;
    }
}

bool isModifierKey(SDL_Scancode key) {
    return key >= SDL_SCANCODE_LCTRL && key <= SDL_SCANCODE_RGUI;
}

// While Ctrl, Alt or the system key is held the GUI takes typed characters
// for shortcuts and drops them; Shift it leaves alone.
bool turnsTypingIntoShortcuts(SDL_Scancode key) {
    return isModifierKey(key) && key != SDL_SCANCODE_LSHIFT && key != SDL_SCANCODE_RSHIFT;
}

bool isKnownKey(SDL_Scancode key) {
    return key >= 0 && key < SDL_NUM_SCANCODES;
}

bool movesPointerOrFocus(const SDL_WindowEvent& event) {
    return event.event == SDL_WINDOWEVENT_ENTER || event.event == SDL_WINDOWEVENT_LEAVE ||
           event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST;
}

// The modifiers held when the key event happened. SDL's current modifier
// state may already be that of a later event.
void applyModifiers(ImGuiIO& io, Uint16 modifiers) {
    io.KeyShift = (modifiers & KMOD_SHIFT) != 0;
    io.KeyCtrl = (modifiers & KMOD_CTRL) != 0;
    io.KeyAlt = (modifiers & KMOD_ALT) != 0;
    io.KeySuper = (modifiers & KMOD_GUI) != 0;
}

}  // namespace

void GuiInputQueue::push(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_WINDOWEVENT:
        pending.push_back(event);
        ++received;
        break;
    default:
        break;
    }
}

void GuiInputQueue::clear() {
    handedOver += pending.size() - next;
    pending.clear();
    next = 0;
    lastFrame = FrameInput{};
}

bool GuiInputQueue::mustWaitForNextFrame(const SDL_Event& event, const FrameShare& share) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Scancode key = event.key.keysym.scancode;
        if (isKnownKey(key) && share.keysChanged.test(static_cast<std::size_t>(key))) {
            return true;  // the frame would see only the key's last state
        }
        // A pressed key is seen with the modifiers of its own event, and
        // text typed before Ctrl went down is typed without it.
        if (isModifierKey(key)) {
            return share.keyPressed || (share.textTyped && turnsTypingIntoShortcuts(key));
        }
        return event.type == SDL_KEYDOWN && share.keyPressed;
    }
    case SDL_TEXTINPUT:
        // The GUI types a frame's text before it acts on the frame's keys.
        return share.keyPressed;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = guiMouseButton(event.button.button);
        return button >= 0 && share.buttonsChanged.test(static_cast<std::size_t>(button));
    }
    case SDL_MOUSEMOTION:
        // A press or release happens where the pointer was at that moment.
        return share.buttonsChanged.any();
    case SDL_WINDOWEVENT:
        // Losing the focus clears the GUI's keys, and the pointer leaving
        // takes it away: the keys and buttons of this frame are seen first.
        return movesPointerOrFocus(event.window) && (share.keysChanged.any() || share.buttonsChanged.any());
    default:
        return false;
    }
}

void GuiInputQueue::placePointer(float x, float y, FrameShare& share) {
    pointerKnown = true;
    pointerInWindow = x > -FLT_MAX;
    pointerX = x;
    pointerY = y;
    share.pointerMoved = true;
}

void GuiInputQueue::deliver(const SDL_Event& event, std::uint32_t windowId, FrameShare& share, FrameInput& given) {
    ImGuiIO& io = ImGui::GetIO();
    given.anyEvent = true;
    ++handedOver;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Scancode key = event.key.keysym.scancode;
        const bool down = event.type == SDL_KEYDOWN;
        if (isKnownKey(key)) {
            io.KeysDown[key] = down;
            if (down) {
                // A new press for the GUI even while the key is held. The
                // repeats of a held key are presses, and SDL reports a key
                // released and pressed again within a millisecond (as
                // `xdotool key x x` does) as one press and a repeat.
                io.KeysDownDuration[key] = -1.0f;
            }
            share.keysChanged.set(static_cast<std::size_t>(key));
        }
        if (down && !isModifierKey(key)) {
            share.keyPressed = true;
            given.keyPress = KeyPress{key, event.key.keysym.mod, event.key.repeat != 0};
        }
        applyModifiers(io, event.key.keysym.mod);
        break;
    }
    case SDL_TEXTINPUT:
        io.AddInputCharactersUTF8(event.text.text);
        share.textTyped = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (const int button = guiMouseButton(event.button.button); button >= 0) {
            buttonsDown.set(static_cast<std::size_t>(button), event.type == SDL_MOUSEBUTTONDOWN);
            share.buttonsChanged.set(static_cast<std::size_t>(button));
        }
        // Events pushed by a program name no window and carry no position.
        if (event.button.windowID == windowId) {
            placePointer(static_cast<float>(event.button.x), static_cast<float>(event.button.y), share);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.windowID == windowId) {
            placePointer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), share);
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && event.window.windowID == windowId) {
            placePointer(-FLT_MAX, -FLT_MAX, share);  // the GUI's "no pointer"
        }
        ImGui_ImplSDL2_ProcessEvent(&event);  // the keyboard focus
        break;
    default:
        ImGui_ImplSDL2_ProcessEvent(&event);  // the wheel
        break;
    }
}

GuiInputQueue::FrameInput GuiInputQueue::deliverFrameInput(std::uint32_t windowId, bool holdEvents) {
    handedOverBeforeFrame = handedOver;
    FrameShare share;
    FrameInput given;
    while (!holdEvents && next < pending.size() && !mustWaitForNextFrame(pending[next], share)) {
        deliver(pending[next], windowId, share, given);
        ++next;
    }
    const bool eventsWait = next < pending.size();
    if (!eventsWait) {
        pending.clear();
        next = 0;
    }

    // The platform backend has just set buttons and pointer from SDL's
    // current state, which may be ahead of the events given so far.
    ImGuiIO& io = ImGui::GetIO();
    for (int button = 0; button < GUI_MOUSE_BUTTONS; ++button) {
        io.MouseDown[button] = buttonsDown.test(static_cast<std::size_t>(button));
    }
    // With nothing left waiting, the live pointer is the one of the last
    // event, or newer; it also follows the pointer where no event reports
    // it, outside the window. Inside, the last event's position is the
    // pointer's: the system's global pointer position, which the backend
    // reads, may lag behind a pointer that was moved there by a program
    // (a warp) rather than a mouse.
    if (pointerKnown && (share.pointerMoved || eventsWait || pointerInWindow)) {
        io.MousePos = ImVec2(pointerX, pointerY);
    }
    lastFrame = given;
    return given;
}

}  // namespace Vantor::internal
