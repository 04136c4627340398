#include "drawing/Canvas.h"

#include <utility>

namespace Vantor::internal {

void Canvas::attach(SDL_Renderer* newRenderer) {
    renderer = newRenderer;
}

void Canvas::setDisplayScale(float scale) {
    displayScale = scale;
}

void Canvas::drawOverGui(std::function<void()> drawing) {
    if (drawing) {
        overGuiDrawings.push_back(std::move(drawing));
    }
}

void Canvas::drawOverGuiNow() {
    // Taken out first: a drawing that asks for another one asks for the
    // next frame, and one that throws leaves none behind for it.
    std::vector<std::function<void()>> drawings;
    drawings.swap(overGuiDrawings);
    for (const auto& drawing : drawings) {
        drawing();
    }
}

}  // namespace Vantor::internal
