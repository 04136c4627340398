#pragma once

#include "Color.h"
#include "Font.h"
#include "Point.h"
#include "TextBounds.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct SDL_Renderer;

namespace Vantor {

class Image;
enum class FlipImage : int;
struct ImagePlacement;

namespace internal {

class GuiLayer;

// What a window draws into the frame being built: shapes and images through
// its renderer, below the GUI; text as GUI content, in panels of the
// window's GUI; and the drawings that lie over the GUI, run once it is drawn.
// Sizes and positions are the window's layout units, which the renderer
// turns into display pixels.
class Canvas {
public:
    explicit Canvas(GuiLayer& gui) : gui(gui) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The renderer drawn into; null once it is gone, and shapes and images
    // then draw nothing.
    void attach(SDL_Renderer* renderer);
    // How many display pixels one layout unit takes; 1 until set.
    void setDisplayScale(float scale);

    // --- Frames ------------------------------------------------------------
    // A new frame begins: its texts are numbered from the first again.
    void beginFrame() { textCounter = 0; }
    // Keeps a drawing for drawOverGuiNow; an empty function is ignored.
    void drawOverGui(std::function<void()> drawing);
    // Runs the drawings kept for this frame, in the order given, once;
    // one given meanwhile belongs to the next frame.
    void drawOverGuiNow();
    void forgetDrawingsOverGui() { overGuiDrawings.clear(); }

    // --- Shapes ------------------------------------------------------------
    void drawCircle(Point centre, int radius, Color color, Color borderColor);
    void drawRectangle(Point topLeftPoint, int width, int height, Color color, Color borderColor);
    void drawLine(Point start, Point end, Color color);
    void drawTriangle(Point vertex0, Point vertex1, Point vertex2, Color color);
    void drawQuad(Point vertex0, Point vertex1, Point vertex2, Point vertex3, Color color);
    // Angles in degrees, 0 to 360; throws std::invalid_argument outside.
    void drawArc(Point centre, int width, int height, int startDegree, int endDegree, Color color);

    // --- Text --------------------------------------------------------------
    // Throws std::invalid_argument for font size 0.
    void drawText(Point position, std::string_view message, Color color, std::uint32_t fontSize, Font font);
    TextBounds measureText(std::string_view message, std::uint32_t fontSize, Font font) const;

    // --- Images ------------------------------------------------------------
    void drawImage(Point topLeftPoint, Image& image, int width, int height, double angle, Point rotationCenter);
    void drawImageRegion(Point topLeftPoint, Image& image, int width, int height, Point regionTopLeft,
                         int regionWidth, int regionHeight, FlipImage flip);
    ImagePlacement drawImageFitted(Point boxTopLeft, Image& image, int boxWidth, int boxHeight);

private:
    GuiLayer& gui;
    SDL_Renderer* renderer = nullptr;
    float displayScale = 1.0f;
    // How many texts the frame has drawn so far; each is a panel of its own name.
    std::uint32_t textCounter = 0;
    // What drawOverGui was given for the current frame.
    std::vector<std::function<void()>> overGuiDrawings;
};

}  // namespace internal

}  // namespace Vantor
