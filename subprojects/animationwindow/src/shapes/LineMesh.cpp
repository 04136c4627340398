// A line as triangles that set exactly the pixels of SDL's line walk.
//
// The walk. Call a the line's longer axis (x when both are as long), b the
// other, and take the line from its end with the smaller a ("lo") to the
// other ("hi"): n columns along a, m rows along b. The walk sets one pixel
// in each column from lo to hi, both included: the one whose centre lies
// nearest, along b, to the line L through the centres of the two end
// pixels; of two equally near (L passes halfway between them: a tie), the
// one farther from the line's start. So it sets the pixels whose centres lie
// in the band from L - 1/2 to L + 1/2 (along b) over the line's columns, the
// ties on the band's edges going to the side towards the line's end.
//
// The triangles. A rasteriser sets the pixels whose centres lie inside its
// triangles. It snaps every vertex to a grid of 1/256 pixel (llvmpipe does;
// Direct3D 10 and later ask for at least that) and then decides exactly on
// which side of an edge a centre lies. For a centre on an edge each renderer
// has a rule of its own (for one, the window and a texture differ), so the
// mesh leaves no centre on an edge and needs none of those rules:
// - the band's edges: with p = n / gcd(n, m), the centres lie whole
//   multiples of 1/p away from L along b. When p is even some lie on
//   L +- 1/2, the ties, and the others at least 1/p away from it: the band
//   is moved by less than 1/p pixel towards the end's side, which takes in
//   the ties that the walk takes and lets no other centre cross. When p is
//   odd none lies on L +- 1/2 and the nearest are 1/(2p) away: the band may
//   move by less than that either way. Its corners move it: a corner k/256
//   pixel beyond its end's column centre (0 < k < 256) lies on the grid off
//   the edge by w / (256 p), for any w that k fixes up to multiples of p
//   (endCorner), and the band's edges between two corners move by amounts
//   between the corners' own;
// - the band's ends: such a corner ends the band between the end's column
//   centre and the next column's. Where no k gives a small enough w, or the
//   corner would leave the surface, the corner lies at the column centre and
//   a small triangle beyond it holds the end pixel's centre on the edge it
//   shares with the band: one of the two covers it, whatever the rule. If
//   then neither corner moves the band while p is even, a vertex on an edge
//   near lo, off it by 1/(256 p), does.
// Lines along an axis are rectangles with whole-pixel corners.
#include "shapes/LineMesh.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace Vantor::internal {

namespace {

using Units = std::int64_t;  // 1/256 pixel

constexpr Units SUBPIXELS = 256;
constexpr Units HALF_PIXEL = SUBPIXELS / 2;

// A point of the grid in the line's own axes: a (the longer) and b.
struct GridPoint {
    Units a = 0;
    Units b = 0;
};

// The inverse of value modulo modulus (their greatest common divisor is 1).
Units inverseModulo(Units value, Units modulus) {
    Units remainder = modulus;
    Units nextRemainder = ((value % modulus) + modulus) % modulus;
    Units coefficient = 0;
    Units nextCoefficient = 1;
    while (nextRemainder != 0) {
        const Units quotient = remainder / nextRemainder;
        remainder = std::exchange(nextRemainder, remainder - quotient * nextRemainder);
        coefficient = std::exchange(nextCoefficient, coefficient - quotient * nextCoefficient);
    }
    return ((coefficient % modulus) + modulus) % modulus;
}

Units residue(Units value, Units modulus) {
    return ((value % modulus) + modulus) % modulus;
}

class MeshWriter {
public:
    MeshWriter(LineMesh& mesh, SDL_Color color, bool xIsLonger) : mesh(mesh), color(color), xIsLonger(xIsLonger) {}

    int vertex(GridPoint point) {
        const float along = static_cast<float>(point.a) / static_cast<float>(SUBPIXELS);
        const float across = static_cast<float>(point.b) / static_cast<float>(SUBPIXELS);
        const SDL_FPoint position = xIsLonger ? SDL_FPoint{along, across} : SDL_FPoint{across, along};
        mesh.vertices[static_cast<std::size_t>(mesh.vertexCount)] = SDL_Vertex{position, color, SDL_FPoint{0, 0}};
        return mesh.vertexCount++;
    }

    void triangle(int first, int second, int third) {
        for (const int index : {first, second, third}) {
            mesh.indices[static_cast<std::size_t>(mesh.indexCount++)] = index;
        }
    }

private:
    LineMesh& mesh;
    SDL_Color color;
    bool xIsLonger;
};

// Where a band's corner at one end lies: on the band's edge L - 1/2 (its
// other corner is a pixel further along b), and how far it moves the band
// along b, in 1/(256 p) pixel.
struct Corner {
    GridPoint edgeCorner;
    Units shift = 0;
    bool beyondCentre = false;
};

// The line in the axes of its longer side, from lo to hi.
struct Walk {
    Units loA, loB, hiA, hiB;  // the end pixels
    Units rise;                // +1 or -1: b's step from lo to hi
    Units towardEnd;           // +1 or -1: b's step from the line's start to its end
    Units period;              // p
    Units reducedRise;         // m / gcd(n, m)
    Units aLimit, bLimit;      // the surface, in 1/256 pixel
};

bool onSurface(const Walk& walk, GridPoint point) {
    return point.a >= 0 && point.a <= walk.aLimit && point.b >= 0 && point.b + SUBPIXELS <= walk.bLimit;
}

// The corner k/256 pixel beyond the column centre of the end (endA, endB),
// outward (-1 at lo, +1 at hi), for the smallest k that moves the band by an
// amount it may move, or the column centre itself.
//
// The edge L - 1/2 runs through (256 endA + 128, 256 endB) with the slope
// rise * reducedRise / p. At a = 256 endA + 128 + alpha the grid point
// 256 endB + q lies off it by q - rise * reducedRise * alpha / p units, that
// is by w / p units for w = q p - rise * reducedRise * alpha: any w of the
// residue of -rise * reducedRise * alpha modulo p.
Corner endCorner(const Walk& walk, Units endA, Units endB, Units outward) {
    const Units p = walk.period;
    const bool ties = p % 2 == 0;
    const Units step = residue(-walk.rise * walk.reducedRise * outward, p);
    Units r = 0;
    for (Units k = 1; k < SUBPIXELS; ++k) {
        r = (r + step) % p;
        Units w = 0;
        if (ties) {
            // 0 <= towardEnd * w < 256, and not 0 where another w of the residue can do.
            if (walk.towardEnd > 0) {
                w = r != 0 ? r : p;
            } else {
                w = r != 0 ? r - p : -p;
            }
            if (std::abs(w) >= SUBPIXELS) {
                continue;
            }
        } else if (r < HALF_PIXEL) {
            w = r;
        } else if (p - r < HALF_PIXEL) {
            w = r - p;
        } else {
            continue;
        }
        const Units alpha = outward * k;
        const Units q = (w + walk.rise * walk.reducedRise * alpha) / p;
        const GridPoint corner{SUBPIXELS * endA + HALF_PIXEL + alpha, SUBPIXELS * endB + q};
        if (onSurface(walk, corner)) {
            return {corner, w, true};
        }
    }
    return {{SUBPIXELS * endA + HALF_PIXEL, SUBPIXELS * endB}, 0, false};
}

// The small triangle beyond the column centre of an end whose corner lies
// there: it holds the end pixel's centre on the edge it shares with the band.
void endTriangle(MeshWriter& writer, int edgeCorner, int otherCorner, GridPoint centreCorner, Units outward) {
    const int tip = writer.vertex({centreCorner.a + outward * HALF_PIXEL, centreCorner.b + HALF_PIXEL});
    writer.triangle(edgeCorner, tip, otherCorner);
}

}  // namespace

bool lineMesh(Point start, Point end, SDL_Color color, int width, int height, LineMesh& mesh) {
    mesh.vertexCount = 0;
    mesh.indexCount = 0;
    const auto inside = [width, height](Point point) {
        return point.x >= 0 && point.y >= 0 && point.x < width && point.y < height;
    };
    if (!inside(start) || !inside(end)) {
        return false;
    }

    if (start.x == end.x || start.y == end.y) {
        MeshWriter writer(mesh, color, true);
        const Units left = SUBPIXELS * std::min(start.x, end.x);
        const Units right = SUBPIXELS * (std::max(start.x, end.x) + 1);
        const Units top = SUBPIXELS * std::min(start.y, end.y);
        const Units bottom = SUBPIXELS * (std::max(start.y, end.y) + 1);
        const int topLeft = writer.vertex({left, top});
        const int topRight = writer.vertex({right, top});
        const int bottomRight = writer.vertex({right, bottom});
        const int bottomLeft = writer.vertex({left, bottom});
        writer.triangle(topLeft, topRight, bottomRight);
        writer.triangle(topLeft, bottomRight, bottomLeft);
        return true;
    }

    const bool xIsLonger = std::abs(end.x - start.x) >= std::abs(end.y - start.y);
    const Units startA = xIsLonger ? start.x : start.y;
    const Units startB = xIsLonger ? start.y : start.x;
    const Units endA = xIsLonger ? end.x : end.y;
    const Units endB = xIsLonger ? end.y : end.x;
    const bool startIsLo = startA < endA;
    Walk walk{};
    walk.loA = startIsLo ? startA : endA;
    walk.loB = startIsLo ? startB : endB;
    walk.hiA = startIsLo ? endA : startA;
    walk.hiB = startIsLo ? endB : startB;
    walk.rise = walk.hiB > walk.loB ? 1 : -1;
    walk.towardEnd = endB > startB ? 1 : -1;
    const Units columns = walk.hiA - walk.loA;
    const Units rows = std::abs(walk.hiB - walk.loB);
    const Units common = std::gcd(columns, rows);
    walk.period = columns / common;
    walk.reducedRise = rows / common;
    walk.aLimit = SUBPIXELS * (xIsLonger ? width : height);
    walk.bLimit = SUBPIXELS * (xIsLonger ? height : width);

    const Corner lo = endCorner(walk, walk.loA, walk.loB, -1);
    const Corner hi = endCorner(walk, walk.hiA, walk.hiB, +1);
    MeshWriter writer(mesh, color, xIsLonger);
    const int loEdge = writer.vertex(lo.edgeCorner);
    const int loOther = writer.vertex({lo.edgeCorner.a, lo.edgeCorner.b + SUBPIXELS});
    const int hiEdge = writer.vertex(hi.edgeCorner);
    const int hiOther = writer.vertex({hi.edgeCorner.a, hi.edgeCorner.b + SUBPIXELS});

    if (walk.period % 2 == 0 && lo.shift == 0 && hi.shift == 0) {
        // A vertex on the edge near lo, alpha/256 pixel along a, off the
        // edge by towardEnd/(256 p): alpha from q p - rise * reducedRise *
        // alpha = towardEnd, with 0 < alpha <= p, within the line.
        const Units p = walk.period;
        Units alpha = residue(-walk.towardEnd * walk.rise * inverseModulo(walk.reducedRise, p), p);
        if (alpha == 0) {
            alpha = p;
        }
        const Units q = (walk.towardEnd + walk.rise * walk.reducedRise * alpha) / p;
        const GridPoint bend{lo.edgeCorner.a + alpha, lo.edgeCorner.b + q};
        if (!onSurface(walk, bend)) {
            return false;
        }
        const int bendEdge = writer.vertex(bend);
        const int bendOther = writer.vertex({bend.a, bend.b + SUBPIXELS});
        writer.triangle(loEdge, bendEdge, bendOther);
        writer.triangle(loEdge, bendOther, loOther);
        writer.triangle(bendEdge, hiEdge, hiOther);
        writer.triangle(bendEdge, hiOther, bendOther);
    } else {
        writer.triangle(loEdge, hiEdge, hiOther);
        writer.triangle(loEdge, hiOther, loOther);
    }
    if (!lo.beyondCentre) {
        endTriangle(writer, loEdge, loOther, lo.edgeCorner, -1);
    }
    if (!hi.beyondCentre) {
        endTriangle(writer, hiEdge, hiOther, hi.edgeCorner, +1);
    }
    return true;
}

}  // namespace Vantor::internal
