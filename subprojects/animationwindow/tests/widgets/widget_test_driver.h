#pragma once

// Driving widgets the way a user does: the real pointer is moved, buttons,
// keys and typed text arrive as SDL events, and the window runs frame by
// frame. Input pushed before a frame is pumped at its end and acted on by
// the widgets in the frame after it.

#include "AnimationWindow.h"
#include "Color.h"
#include "Point.h"
#include "ShellOutput.h"
#include "TextInput.h"
#include "widgets/TextInputLimit.h"
#include "window_test_support.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

namespace Vantor::testing {

// Real keys from the X server, in the two ways they come: each key held for
// a few frames as people type, or as `xdotool key` sends them, every press
// and release back to back, so that the whole sequence arrives between two
// frames.
enum class Keying { held, instant };

inline const char* keyingName(Keying keying) {
    return keying == Keying::held ? "Held" : "Instant";
}

// xdotool's arguments for the keys (xdotool key names, chords with "+"),
// sent in the given way.
inline std::string xdotoolArguments(const std::vector<std::string>& keys, Keying keying) {
    std::string arguments = keying == Keying::instant ? "key --delay 0" : "";
    for (const std::string& key : keys) {
        arguments += keying == Keying::instant ? " " + key : " keydown " + key + " sleep 0.06 keyup " + key;
    }
    return arguments;
}

class WidgetDriver {
public:
    WidgetDriver(AnimationWindow& window, const std::string& title)
        : window(window), sdlWindow(sdlWindowTitled(title)) {}

    SDL_Window* sdl() const { return sdlWindow; }

    // With keep_previous_frame(true) on the window, what a frame showed can
    // be read back after it; clearing at the start of every frame keeps
    // earlier frames out of it.
    void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            window.setBackgroundColor(Color::white);
            window.next_frame();
        }
    }

    // Moves the pointer (the GUI reads the real pointer, not motion events)
    // and presses and releases the left button within one frame, which the
    // GUI takes as one click. Returns after the frame that pumped the click.
    void click(Point at) {
        movePointer(at);
        pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
        pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
        frames(1);
    }

    void movePointer(Point at) {
        SDL_WarpMouseInWindow(sdlWindow, at.x, at.y);
        frames(1);  // lets SDL see the pointer enter the window
    }

    // Typed text as the platform delivers it, UTF-8; pumped by one frame.
    void type(const std::string& utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(sdlWindow);
        std::strncpy(event.text.text, utf8.c_str(), sizeof event.text.text - 1);
        SDL_PushEvent(&event);
        frames(1);
    }

    // A key held down for one frame, with the given modifiers held, then
    // released with them, as people type. The widget acts on the press in
    // the frame that pumps the release.
    void press(SDL_Scancode key, SDL_Keymod modifiers = KMOD_NONE) {
        pushKey(SDL_KEYDOWN, SDL_GetKeyFromScancode(key), key, false, modifiers);
        frames(1);
        pushKey(SDL_KEYUP, SDL_GetKeyFromScancode(key), key);
        frames(1);
    }

    // Real X input: runs `xdotool ARGUMENTS` on the test's display while the
    // window keeps running frames, and returns when xdotool has sent it all.
    void framesDuring(const std::string& xdotoolArguments) {
        auto sending = std::async(std::launch::async,
                                  [xdotoolArguments] { return shellOutput("xdotool " + xdotoolArguments); });
        do {
            frames(1);
        } while (sending.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    }

    // Sends the keys from the X server while frames run, then runs frames
    // until the window has given the GUI all of them (keys that arrive
    // together reach it over several frames) and answered them, and a few
    // more, for events that arrive a moment after xdotool has ended.
    void sendKeys(const std::vector<std::string>& keys, Keying keying) {
        framesDuring(xdotoolArguments(keys, keying));
        framesUntilSettled();
    }

    // Runs frames until the window has had nothing to answer for 10 frames
    // in a row (at most 1000 frames).
    void framesUntilSettled() {
        int quietFrames = 0;
        for (int frame = 0; frame < 1000 && quietFrames < 10; ++frame) {
            frames(1);
            quietFrames = window.has_pending_input() ? 0 : quietFrames + 1;
        }
    }

private:
    AnimationWindow& window;
    SDL_Window* sdlWindow;
};

// A text field whose callback gives it a text of the full buffer length
// again, which the next update cuts and reports: while armed it fires in
// every frame, until a frame in which an earlier widget fires first.
class FiringEveryFrame {
public:
    explicit FiringEveryFrame(Point position) : field(position, 100, 30, "") {
        field.setCallback([this] {
            ++fires;
            if (armed) {
                arm();
            }
        });
    }
    void arm() {
        armed = true;
        field.setText(std::string(internal::TEXT_INPUT_CHARACTER_LIMIT, 'x'));
    }
    void disarm() { armed = false; }

    TextInput field;
    int fires = 0;

private:
    bool armed = false;
};

}  // namespace Vantor::testing
