/*
 * Passes each image call on to the Image with the canvas's current renderer, null included, and
 * translates only the flip into SDL's type.
 */
#include "drawing/Canvas.h"

#include "Image.h"

#include <SDL.h>

namespace Vantor::internal {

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
    // Reached for none and also for a value outside the enumerators, which the int-based enum can
    // hold; both draw the image unflipped.
    return SDL_FLIP_NONE;
}

}  // namespace

void Canvas::drawImage(Point topLeftPoint, Image& image, int width, int height, double angle, Point rotationCenter) {
    image.draw(renderer, topLeftPoint, width, height, angle, rotationCenter);
}

void Canvas::drawImageRegion(Point topLeftPoint, Image& image, int width, int height, Point regionTopLeft,
                             int regionWidth, int regionHeight, FlipImage flip) {
    image.drawRegion(renderer, topLeftPoint, width, height, regionTopLeft, regionWidth, regionHeight,
                     toSDLFlip(flip));
}

ImagePlacement Canvas::drawImageFitted(Point boxTopLeft, Image& image, int boxWidth, int boxHeight) {
    return image.drawFitted(renderer, boxTopLeft, boxWidth, boxHeight);
}

}  // namespace Vantor::internal
