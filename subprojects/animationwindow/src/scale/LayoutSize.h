#pragma once

#include "Point.h"

struct SDL_Renderer;

namespace Vantor::internal {

// The size of the renderer's drawing surface in the window's layout units,
// `displayScale` display pixels each, rounded to whole units; 0 x 0 without
// a renderer.
Point layoutSizeOf(SDL_Renderer* renderer, float displayScale);

}  // namespace Vantor::internal
