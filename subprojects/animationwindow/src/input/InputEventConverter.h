#pragma once

#include "InputEvent.h"

#include <SDL_events.h>

#include <cstdint>
#include <optional>

namespace Vantor::internal {

// The modifiers among SDL's KMOD_* bits.
KeyModifiers keyModifiersOf(std::uint16_t sdlModifiers) noexcept;

// The toolkit's event for an SDL key, mouse button or wheel event; nothing
// for any other event. SDL's button and wheel events carry no modifiers:
// they get `held`, those of the keys' last event before them. Positions go
// from the display's pixels to layout units of `displayScale` pixels each.
std::optional<InputEvent> inputEventOf(const SDL_Event& event, KeyModifiers held, float displayScale) noexcept;

}  // namespace Vantor::internal
