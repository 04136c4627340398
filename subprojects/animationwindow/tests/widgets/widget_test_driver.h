#pragma once

// Driving widgets the way a user does: the real pointer is moved, buttons,
// keys and typed text arrive as SDL events, and the window runs frame by
// frame. Input pushed before a frame is pumped at its end and acted on by
// the widgets in the frame after it.

#include "Point.h"
#include "TextInput.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace Vantor {
class AnimationWindow;
}  // namespace Vantor

namespace Vantor::testing {

// Real keys from the X server, in the two ways they come: each key held for
// a few frames as people type, or as `xdotool key` sends them, every press
// and release back to back, so that the whole sequence arrives between two
// frames.
enum class Keying { held, instant };

const char* keyingName(Keying keying);

// xdotool's arguments for the keys (xdotool key names, chords with "+"),
// sent in the given way.
std::string xdotoolArguments(const std::vector<std::string>& keys, Keying keying);

class WidgetDriver {
public:
    WidgetDriver(AnimationWindow& window, const std::string& title);

    SDL_Window* sdl() const { return sdlWindow; }

    // With keep_previous_frame(true) on the window, what a frame showed can
    // be read back after it; clearing at the start of every frame keeps
    // earlier frames out of it.
    void frames(int count);

    // Moves the pointer (the GUI reads the real pointer, not motion events)
    // and presses and releases the left button within one frame, which the
    // GUI takes as one click. Returns after the frame that pumped the click.
    void click(Point at);

    void movePointer(Point at);

    // Typed text as the platform delivers it, UTF-8; pumped by one frame.
    void type(const std::string& utf8);

    // A key held down for one frame, with the given modifiers held, then
    // released with them, as people type. The widget acts on the press in
    // the frame that pumps the release.
    void press(SDL_Scancode key, SDL_Keymod modifiers = KMOD_NONE);

    // Real X input: runs `xdotool ARGUMENTS` on the test's display while the
    // window keeps running frames, and returns when xdotool has sent it all.
    void framesDuring(const std::string& xdotoolArguments);

    // Sends the keys from the X server while frames run, then runs frames
    // until the window has given the GUI all of them (keys that arrive
    // together reach it over several frames) and answered them, and a few
    // more, for events that arrive a moment after xdotool has ended.
    void sendKeys(const std::vector<std::string>& keys, Keying keying);

    // Runs frames until the window has had nothing to answer for 10 frames
    // in a row (at most 1000 frames).
    void framesUntilSettled();

private:
    AnimationWindow& window;
    SDL_Window* sdlWindow;
};

// A text field whose callback gives it a text of the full buffer length
// again, which the next update cuts and reports: while armed it fires in
// every frame, until a frame in which an earlier widget fires first.
class FiringEveryFrame {
public:
    explicit FiringEveryFrame(Point position);
    void arm();
    void disarm() { armed = false; }

    TextInput field;
    int fires = 0;

private:
    bool armed = false;
};

}  // namespace Vantor::testing
