#pragma once

#include "KeyboardKey.h"

#include <SDL.h>

namespace Vantor::internal {

// The toolkit's name for the key of a key event. Only the layout-dependent
// keycode (sym) counts, so Shift+1 is KEY_1 and letters are A to Z whatever
// the Shift and Caps Lock state; scancode and modifiers are ignored. Keys the
// toolkit does not name all give UNKNOWN.
KeyboardKey convertSDLKeyToKeyboardKey(SDL_Keysym keysym) noexcept;

}  // namespace Vantor::internal
