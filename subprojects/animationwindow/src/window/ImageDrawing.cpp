/*
 * Hands the window's renderer to the Image, which does the drawing. Positions and sizes pass
 * through unconverted, in layout units, because the renderer's own scale multiplies them: at 1.5,
 * a width of 100 covers 150 pixels.
 */
#include "AnimationWindow.h"
#include "Image.h"

#include <SDL.h>

namespace Vantor {

namespace {

SDL_RendererFlip toSDLFlip(FlipImage flip) {
    switch (flip) {
    case FlipImage::horizontal:
        return SDL_FLIP_HORIZONTAL;
    case FlipImage::vertical:
        return SDL_FLIP_VERTICAL;
    case FlipImage::none:
        break;
    }
    // Reached for none and for a value outside the enumerators, so every path returns a valid
    // flip.
    return SDL_FLIP_NONE;
}

}  // namespace

void AnimationWindow::draw_image(Point topLeftPoint, Image& image, int width, int height, double angle,
                                 Point rotationCenter) {
    image.draw(renderer.get(), topLeftPoint, width, height, angle, rotationCenter);
}

void AnimationWindow::draw_image_region(Point topLeftPoint, Image& image, int width, int height,
                                        Point regionTopLeft, int regionWidth, int regionHeight, FlipImage flip) {
    image.drawRegion(renderer.get(), topLeftPoint, width, height, regionTopLeft, regionWidth, regionHeight,
                     toSDLFlip(flip));
}

void AnimationWindow::draw_image_region(Point topLeftPoint, Image& image, int width, int height,
                                        Point regionTopLeft, int regionWidth, int regionHeight) {
    // The explicit flip argument selects the longer overload; without it this call would recurse
    // into itself without end.
    draw_image_region(topLeftPoint, image, width, height, regionTopLeft, regionWidth, regionHeight, FlipImage::none);
}

ImagePlacement AnimationWindow::draw_image_fitted(Point boxTopLeft, Image& image, int boxWidth, int boxHeight) {
    return image.drawFitted(renderer.get(), boxTopLeft, boxWidth, boxHeight);
}

}  // namespace Vantor
