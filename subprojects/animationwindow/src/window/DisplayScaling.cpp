#include "AnimationWindow.h"

#include "drawing/Canvas.h"
#include "input/InputState.h"
#include "scale/DisplayScale.h"
#include "widgets/GuiLayer.h"

#include <SDL.h>

#include <cmath>

namespace Vantor {

float AnimationWindow::desktop_display_scale() {
    return internal::desktopScale(nullptr);
}

float AnimationWindow::display_scale() const {
    return displayScale;
}

void AnimationWindow::set_display_scale(float scale) {
    followsDesktopScale = !(scale > 0.0f);
    apply_display_scale(followsDesktopScale ? internal::desktopScale(window.get()) : internal::quarterStep(scale));
}

int AnimationWindow::to_pixels(int length) const {
    return displayScale == 1.0f ? length : static_cast<int>(std::lround(static_cast<double>(length) * displayScale));
}

void AnimationWindow::apply_display_scale(float scale) {
    if (scale == displayScale) {
        return;
    }
    // The size in layout units stays; the window takes its new size in
    // pixels at once (the GUI is laid out for it from the next frame on).
    const Point layoutSize = getWindowDimensions();
    displayScale = scale;
    gui->setDisplayScale(scale);
    input->setDisplayScale(scale);
    drawing->setDisplayScale(scale);
    if (renderer) {
        SDL_RenderSetScale(renderer.get(), scale, scale);
    }
    if (window && layoutSize.x > 0 && layoutSize.y > 0) {
        SDL_SetWindowSize(window.get(), to_pixels(layoutSize.x), to_pixels(layoutSize.y));
    }
}

void AnimationWindow::follow_desktop_scale() {
    if (followsDesktopScale && window) {
        apply_display_scale(internal::desktopScale(window.get()));
    }
}

}  // namespace Vantor
