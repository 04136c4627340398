// Immediate shape drawing into the frame being built. Filled shapes are
// coloured triangle meshes (or SDL's rectangle fill); lines are triangles
// too (LineMesh.h); outlines and arcs are polylines of integer points.
#include "drawing/Canvas.h"

#include "shapes/CircleBuffers.h"
#include "shapes/LineMesh.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace Vantor::internal {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double PI = 3.141592653589793;

SDL_Color toSDLColor(Color color) {
    return SDL_Color{color.redChannel, color.greenChannel, color.blueChannel, color.alphaChannel};
}

void setDrawColor(SDL_Renderer* renderer, Color color) {
    SDL_SetRenderDrawColor(renderer, color.redChannel, color.greenChannel, color.blueChannel, color.alphaChannel);
}

// Geometry without a texture: the texture coordinate is never read.
SDL_Vertex vertexAt(float x, float y, SDL_Color color) {
    return SDL_Vertex{SDL_FPoint{x, y}, color, SDL_FPoint{0.0f, 0.0f}};
}

SDL_Vertex vertexAt(Point corner, Color color) {
    return vertexAt(static_cast<float>(corner.x), static_cast<float>(corner.y), toSDLColor(color));
}

// The fan of a filled circle: triangle k joins the centre (vertex 0) with rim
// vertices k and k + 1, and the last one closes the disc from the last rim
// vertex back to the first. The same for every circle.
constexpr std::array<int, 3 * SLICES_PER_CIRCLE> makeDiscIndices() {
    std::array<int, 3 * SLICES_PER_CIRCLE> indices{};
    for (int i = 1; i <= SLICES_PER_CIRCLE; i++) {
        const int triangle = 3 * (i - 1);
        indices[triangle] = 0;
        indices[triangle + 1] = i - 1;
        indices[triangle + 2] = i;
    }
    // The loop's first triangle would use the centre as a rim point; the slice
    // between the last and the first rim vertex takes its place.
    indices[1] = SLICES_PER_CIRCLE;
    indices[2] = 1;
    return indices;
}
constexpr std::array<int, 3 * SLICES_PER_CIRCLE> DISC_INDICES = makeDiscIndices();

// Cosine and sine of the rim angles 1 to SLICES_PER_CIRCLE of a circle; every
// circle scales the same ones, so they are computed once.
struct UnitRim {
    std::array<float, SLICES_PER_CIRCLE + 1> cos{};
    std::array<float, SLICES_PER_CIRCLE + 1> sin{};
};

UnitRim makeUnitRim() {
    UnitRim rim;
    for (int i = 1; i <= SLICES_PER_CIRCLE; i++) {
        const float fraction = static_cast<float>(i) / static_cast<float>(SLICES_PER_CIRCLE);
        const float angle = static_cast<float>(static_cast<double>(fraction) * TWO_PI);
        rim.cos[i] = std::cos(angle);
        rim.sin[i] = std::sin(angle);
    }
    return rim;
}
const UnitRim UNIT_RIM = makeUnitRim();

void throwIfNotADegree(const char* parameterName, int degree) {
    if (degree < 0 || degree > 360) {
        throw std::invalid_argument(std::string("The ") + parameterName + " parameter was set to " +
                                    std::to_string(degree) + ", but should be a value between 0 and 360");
    }
}

}  // namespace

void Canvas::drawCircle(Point centre, int radius, Color color, Color borderColor) {
    const SDL_Color fill = toSDLColor(color);
    const bool hasOutline = borderColor != Color::transparent;
    const float centreX = static_cast<float>(centre.x);
    const float centreY = static_cast<float>(centre.y);
    const float floatRadius = static_cast<float>(radius);

    circleCoordinateBuffer[0] = vertexAt(centreX, centreY, fill);
    for (int i = 1; i <= SLICES_PER_CIRCLE; i++) {
        const float rimX = centreX + UNIT_RIM.cos[i] * floatRadius;
        const float rimY = centreY + UNIT_RIM.sin[i] * floatRadius;
        circleCoordinateBuffer[i] = vertexAt(rimX, rimY, fill);
        if (hasOutline) {
            circleBorderBuffer[i - 1] = SDL_Point{static_cast<int>(rimX), static_cast<int>(rimY)};
        }
    }
    circleBorderBuffer[SLICES_PER_CIRCLE] = circleBorderBuffer[0];

    SDL_Renderer* const target = renderer;
    SDL_RenderGeometry(target, nullptr, circleCoordinateBuffer.data(), static_cast<int>(circleCoordinateBuffer.size()),
                       DISC_INDICES.data(), static_cast<int>(DISC_INDICES.size()));
    if (hasOutline) {
        setDrawColor(target, borderColor);
        SDL_RenderDrawLines(target, circleBorderBuffer.data(), static_cast<int>(circleBorderBuffer.size()));
    }
}

void Canvas::drawRectangle(Point topLeftPoint, int width, int height, Color color, Color borderColor) {
    SDL_Renderer* const target = renderer;
    const SDL_Rect rectangle{topLeftPoint.x, topLeftPoint.y, width, height};
    setDrawColor(target, color);
    SDL_RenderFillRect(target, &rectangle);
    if (borderColor != Color::transparent) {
        setDrawColor(target, borderColor);
        SDL_RenderDrawRect(target, &rectangle);
    }
}

void Canvas::drawLine(Point start, Point end, Color color) {
    SDL_Renderer* const target = renderer;
    setDrawColor(target, color);
    // SDL draws a line as one point per pixel, which takes a frame of 10,000
    // lines ten times as long as a mesh of the same pixels does. At another
    // scale SDL's points are squares of the scale; lines with an end outside
    // the window are cut by the renderer: both stay SDL's.
    if (displayScale == 1.0f) {
        SDL_Rect surface{};
        SDL_RenderGetViewport(target, &surface);
        LineMesh mesh;
        if (lineMesh(start, end, toSDLColor(color), surface.w, surface.h, mesh)) {
            // An opaque line's pixels come out the same unblended, and the
            // renderer need not read the pixels below.
            const bool opaque = color.alphaChannel == 255;
            if (opaque) {
                SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
            }
            SDL_RenderGeometry(target, nullptr, mesh.vertices.data(), mesh.vertexCount, mesh.indices.data(),
                               mesh.indexCount);
            if (opaque) {
                SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
            }
            return;
        }
    }
    SDL_RenderDrawLine(target, start.x, start.y, end.x, end.y);
}

void Canvas::drawTriangle(Point vertex0, Point vertex1, Point vertex2, Color color) {
    const std::array<SDL_Vertex, 3> vertices{vertexAt(vertex0, color), vertexAt(vertex1, color),
                                             vertexAt(vertex2, color)};
    static constexpr std::array<int, 3> indices{0, 1, 2};
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Canvas::drawQuad(Point vertex0, Point vertex1, Point vertex2, Point vertex3, Color color) {
    const std::array<SDL_Vertex, 4> vertices{vertexAt(vertex0, color), vertexAt(vertex1, color),
                                             vertexAt(vertex2, color), vertexAt(vertex3, color)};
    // First-second-third and first-third-fourth: corners given in order around
    // a convex quadrilateral cover it exactly.
    static constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Canvas::drawArc(Point centre, int width, int height, int startDegree, int endDegree, Color color) {
    throwIfNotADegree("start_degree", startDegree);
    throwIfNotADegree("end_degree", endDegree);
    if (startDegree >= endDegree) {
        std::swap(startDegree, endDegree);
    }

    const float start = static_cast<float>(startDegree) / 360.0f;
    const float end = static_cast<float>(endDegree) / 360.0f;
    const float step = (end - start) / static_cast<float>(SLICES_PER_CIRCLE);
    const double radiusX = static_cast<double>(static_cast<float>(width));
    const double radiusY = static_cast<double>(static_cast<float>(height));
    for (int i = 0; i <= SLICES_PER_CIRCLE; i++) {
        float turns = static_cast<float>(i) * step + start;
        turns = turns * 2.0f;
        const double angle = static_cast<double>(turns) * PI;
        // The sine is negated so that angles grow counter-clockwise on a
        // screen whose y axis points down.
        circleBorderBuffer[i] = SDL_Point{centre.x + static_cast<int>(std::cos(angle) * radiusX),
                                          centre.y + static_cast<int>(-std::sin(angle) * radiusY)};
    }

    SDL_Renderer* const target = renderer;
    setDrawColor(target, color);
    SDL_RenderDrawLines(target, circleBorderBuffer.data(), static_cast<int>(circleBorderBuffer.size()));
}

}  // namespace Vantor::internal
