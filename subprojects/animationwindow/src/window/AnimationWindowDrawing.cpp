// The window's drawing calls, carried out by its drawing part
// (drawing/Canvas.h).
#include "AnimationWindow.h"

#include "Image.h"
#include "drawing/Canvas.h"

#include <utility>

namespace Vantor {

// Sizes and positions are layout units, which the renderer's scale turns into pixels: at a display
// scale of 1.5, a radius of 20 covers 30 pixels. A shape drawn here before next_frame lies under
// the widgets, since FrameLoop::nextFrame renders the GUI on top of it before presenting.
void AnimationWindow::draw_circle(Point centre, int radius, Color color, Color borderColor) {
    drawing->drawCircle(centre, radius, color, borderColor);
}

void AnimationWindow::draw_rectangle(Point topLeftPoint, int width, int height, Color color, Color borderColor) {
    drawing->drawRectangle(topLeftPoint, width, height, color, borderColor);
}

void AnimationWindow::draw_line(Point start, Point end, Color color) {
    drawing->drawLine(start, end, color);
}

void AnimationWindow::draw_triangle(Point vertex0, Point vertex1, Point vertex2, Color color) {
    drawing->drawTriangle(vertex0, vertex1, vertex2, color);
}

void AnimationWindow::draw_quad(Point vertex0, Point vertex1, Point vertex2, Point vertex3, Color color) {
    drawing->drawQuad(vertex0, vertex1, vertex2, vertex3, color);
}

// The angles go on in whole degrees exactly as given; nothing is wrapped or put in order at this
// level, so 350 to 10 reaches the canvas as those two numbers.
void AnimationWindow::draw_arc(Point centre, int width, int height, int start_degree, int end_degree, Color color) {
    drawing->drawArc(centre, width, height, start_degree, end_degree, color);
}

void AnimationWindow::draw_text(Point position, std::string message, Color color, std::uint32_t fontSize, Font font) {
    drawing->drawText(position, message, color, fontSize, font);
}

TextBounds AnimationWindow::measure_text(std::string_view message, std::uint32_t fontSize, Font font) const {
    return drawing->measureText(message, fontSize, font);
}

void AnimationWindow::draw_image(Point topLeftPoint, Image& image, int width, int height, double angle,
                                 Point rotationCenter) {
    drawing->drawImage(topLeftPoint, image, width, height, angle, rotationCenter);
}

void AnimationWindow::draw_image_region(Point topLeftPoint, Image& image, int width, int height,
                                        Point regionTopLeft, int regionWidth, int regionHeight, FlipImage flip) {
    drawing->drawImageRegion(topLeftPoint, image, width, height, regionTopLeft, regionWidth, regionHeight, flip);
}

// Takes the same path as the overload above with FlipImage::none filled in, so a change to
// drawImageRegion reaches both.
void AnimationWindow::draw_image_region(Point topLeftPoint, Image& image, int width, int height,
                                        Point regionTopLeft, int regionWidth, int regionHeight) {
    drawing->drawImageRegion(topLeftPoint, image, width, height, regionTopLeft, regionWidth, regionHeight,
                             FlipImage::none);
}

ImagePlacement AnimationWindow::draw_image_fitted(Point boxTopLeft, Image& image, int boxWidth, int boxHeight) {
    return drawing->drawImageFitted(boxTopLeft, image, boxWidth, boxHeight);
}

// The callback is moved into the canvas and runs later, within next_frame, after the GUI is
// rendered and before the frame is presented. Whatever it captures by reference must still exist
// then; destroy() drops the callbacks still waiting.
void AnimationWindow::draw_over_gui(std::function<void()> drawingOverGui) {
    drawing->drawOverGui(std::move(drawingOverGui));
}

}  // namespace Vantor
