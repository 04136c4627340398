#pragma once

#include "Point.h"

#include <SDL.h>

#include <array>

namespace Vantor::internal {

// A line as a few triangles that cover exactly the pixels SDL's own line
// drawing sets (SDL_RenderDrawLine at scale 1, which sets every pixel of a
// line as a point of its own): 2 triangles for most lines, at most 6.
struct LineMesh {
    static constexpr int MAX_VERTICES = 8;
    static constexpr int MAX_INDICES = 18;

    std::array<SDL_Vertex, MAX_VERTICES> vertices{};
    std::array<int, MAX_INDICES> indices{};
    int vertexCount = 0;
    int indexCount = 0;
};

// Fills `mesh` with the line from start to end in `color`, on a drawing
// surface of width x height pixels drawn at scale 1. Returns false, leaving
// the mesh incomplete, when an end lies outside the surface (or a corner of
// the mesh would): the rasteriser would cut such triangles at the surface's
// edge, at points of its own choosing, and miss pixels the line sets.
bool lineMesh(Point start, Point end, SDL_Color color, int width, int height, LineMesh& mesh);

}  // namespace Vantor::internal
