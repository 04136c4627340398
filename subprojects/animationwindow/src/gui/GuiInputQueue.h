#pragma once

#include <SDL_events.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vantor::internal {

// The input events that a window's GUI has not been given yet, in the order
// they came, handed over frame by frame.
//
// The GUI reads keys and mouse buttons as a state once per frame, types a
// frame's text before it acts on the frame's keys, acts on one editing key
// per frame, and takes one pointer position per frame. Given all at once, a
// key pressed and released between two frames would never be seen down,
// "1", Backspace, "2" would give "2", and a click would land wherever the
// pointer went after it. So each frame takes the events up to the first one
// that would hide or reorder an earlier one of the same frame; the rest waits
// for the following frames, which are drawn as usual.
class GuiInputQueue {
public:
    // The one key other than a modifier that a frame's share pressed, if any.
    struct KeyPress {
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        // The modifiers held at the press (SDL's KMOD_* bits).
        std::uint16_t modifiers = 0;
        // A repeat of a held key, as the system sends them.
        bool repeat = false;
    };
    // What one frame was given.
    struct FrameInput {
        bool anyEvent = false;
        KeyPress keyPress;
    };

    // Keeps a copy of an event the GUI has a use for; ignores the others.
    void push(const SDL_Event& event);

    // Gives the current GUI context the next frame's share of the queued
    // events. Called between the SDL platform backend's NewFrame, which reads
    // the live pointer and buttons, and ImGui::NewFrame. Pointer positions
    // count only from events of the SDL window `windowId`. With `holdEvents`
    // the frame gets no event at all (the pointer and buttons stay as the
    // GUI last saw them): a frame in which a text field takes the keyboard
    // ignores typed text and keys, which wait for the next frame instead.
    FrameInput deliverFrameInput(std::uint32_t windowId, bool holdEvents = false);
    // What the last deliverFrameInput gave (nothing after clear).
    const FrameInput& frameInput() const { return lastFrame; }

    // Whether events wait for later frames.
    bool hasPending() const { return next < pending.size(); }

    // How many events were kept so far, and how many of them the GUI had
    // been given (or had lost to clear) before the current frame: a widget
    // enabled again takes input only from frames that no longer get events
    // made while it was disabled.
    std::uint64_t receivedCount() const { return received; }
    std::uint64_t handedOverBeforeThisFrame() const { return handedOverBeforeFrame; }

    // Forgets what the GUI was not given, as when the GUI goes away.
    void clear();

private:
    // The GUI's own mouse buttons: left, right, middle.
    static constexpr int GUI_MOUSE_BUTTONS = 3;

    // What one frame's share holds so far.
    struct FrameShare {
        std::bitset<SDL_NUM_SCANCODES> keysChanged;
        std::bitset<GUI_MOUSE_BUTTONS> buttonsChanged;
        // A key other than a modifier went down, repeats included.
        bool keyPressed = false;
        // Text was typed.
        bool textTyped = false;
        // The pointer position of this share's last event that has one.
        bool pointerMoved = false;
    };

    static bool mustWaitForNextFrame(const SDL_Event& event, const FrameShare& share);
    void deliver(const SDL_Event& event, std::uint32_t windowId, FrameShare& share, FrameInput& given);
    void placePointer(float x, float y, FrameShare& share);

    // Taken from the front by advancing `next`; emptied, it keeps its storage.
    std::vector<SDL_Event> pending;
    std::size_t next = 0;
    std::uint64_t received = 0;
    std::uint64_t handedOver = 0;
    std::uint64_t handedOverBeforeFrame = 0;
    FrameInput lastFrame;

    // The GUI's view of the mouse as of the last event it was given.
    std::bitset<GUI_MOUSE_BUTTONS> buttonsDown;
    bool pointerKnown = false;
    // The last event put the pointer inside the window, where every move
    // of it comes as an event.
    bool pointerInWindow = false;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
};

}  // namespace Vantor::internal
