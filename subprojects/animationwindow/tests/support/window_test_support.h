#pragma once

// Helpers of the window, text, input and widget-pass tests: finding a
// window's renderer, reading its pixels back and feeding it SDL events.

#include "Color.h"

#include <SDL.h>

#include <iosfwd>
#include <string>

namespace Vantor {

void PrintTo(const Color& color, std::ostream* out);

}  // namespace Vantor

namespace Vantor::testing {

// The newest SDL window with this title, or null.
SDL_Window* sdlWindowTitled(const std::string& title);

SDL_Renderer* rendererOfWindowTitled(const std::string& title);

// One pixel of the renderer's current drawing surface, opaque channels as drawn.
Color pixelAt(SDL_Renderer* renderer, int x, int y);

// How many pixels of the rectangle have exactly this color (alpha ignored).
int countPixels(SDL_Renderer* renderer, SDL_Rect area, Color color);

// A key event with the modifiers held at that moment, as SDL reports them.
void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, bool repeat = false,
             SDL_Keymod modifiers = KMOD_NONE);

// A button event at (x, y) in the window's pixels, naming no window, as a
// program pushes one.
void pushMouseButton(Uint32 type, Uint8 button, int x = 0, int y = 0);

// A wheel event; `flipped` as SDL reports a system that scrolls "naturally".
void pushWheel(float preciseY, bool flipped = false);

// Waits, up to two seconds, until SDL has an event of this type in its queue:
// input that another program sends through the X server comes a moment
// after that program has ended.
bool waitForQueuedEvent(Uint32 type);

void pushQuit();

}  // namespace Vantor::testing
