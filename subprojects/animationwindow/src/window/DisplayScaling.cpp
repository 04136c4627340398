#include "window/FrameLoop.h"

#include "drawing/Canvas.h"
#include "input/InputState.h"
#include "scale/DisplayScale.h"
#include "widgets/GuiLayer.h"

#include <SDL.h>

#include <cmath>

namespace Vantor::internal {

void FrameLoop::setDisplayScale(float newScale) {
    followsDesktopScale = !(newScale > 0.0f);
    applyDisplayScale(followsDesktopScale ? desktopScale(window.get()) : quarterStep(newScale));
}

int FrameLoop::toPixels(int length) const {
    return scale == 1.0f ? length : static_cast<int>(std::lround(static_cast<double>(length) * scale));
}

void FrameLoop::applyDisplayScale(float newScale) {
    if (newScale == scale) {
        return;
    }
    // The size in layout units stays; the window takes its new size in
    // pixels at once (the GUI is laid out for it from the next frame on).
    const Point layoutSize = size();
    scale = newScale;
    gui.setDisplayScale(scale);
    input.setDisplayScale(scale);
    drawing.setDisplayScale(scale);
    if (renderer) {
        SDL_RenderSetScale(renderer.get(), scale, scale);
    }
    if (window && layoutSize.x > 0 && layoutSize.y > 0) {
        SDL_SetWindowSize(window.get(), toPixels(layoutSize.x), toPixels(layoutSize.y));
    }
}

void FrameLoop::followDesktopScale() {
    if (followsDesktopScale && window) {
        applyDisplayScale(desktopScale(window.get()));
    }
}

}  // namespace Vantor::internal
