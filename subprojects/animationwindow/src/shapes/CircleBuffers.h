#pragma once

#include <SDL.h>

#include <array>

namespace Vantor::internal {

// Scratch space for circles and arcs. Filling fixed buffers keeps a circle or
// an arc free of heap allocation however many are drawn per frame.
//
// Internal linkage by design: only the shape drawing source includes this
// header, so its copy is the one process-wide set, shared by every window.
// Not thread-safe; drawing happens on the frame loop's thread only.

// Triangles of a filled circle and segments of its outline, whatever the radius.
static constexpr int SLICES_PER_CIRCLE = 45;

// Entry 0 is the centre, entries 1 to SLICES_PER_CIRCLE the rim.
static std::array<SDL_Vertex, SLICES_PER_CIRCLE + 1> circleCoordinateBuffer{};
// Integer points of the last circle outline or arc; the last repeats the
// first for a closed outline.
static std::array<SDL_Point, SLICES_PER_CIRCLE + 1> circleBorderBuffer{};

}  // namespace Vantor::internal
