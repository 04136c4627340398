#pragma once

#include "Color.h"
#include "Point.h"

#include <atomic>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace Vantor::internal {

class Canvas;
class GuiLayer;
class InputState;

// A window's SDL window and renderer, and the frame loop over them: each
// frame the widget pass, the GUI drawn over the frame, the drawings over the
// GUI, the frame shown, the system's events handed to the input and the GUI,
// and a cleared surface for the next frame. Between frames it waits for
// input, and it keeps the window at the display's scale.
//
// The window's other parts draw into it and take its events; it tells them
// the SDL window, the renderer and the scale whenever these change.
class FrameLoop {
public:
    FrameLoop(InputState& input, GuiLayer& gui, Canvas& drawing) : input(input), gui(gui), drawing(drawing) {}
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Opens the window at (x, y), width x height layout units of `scale`
    // (DESKTOP_SCALE, 0: the desktop's, followed). Throws
    // std::runtime_error when SDL, the window, the renderer or the fonts
    // cannot be set up, and then releases whatever it made.
    void open(int x, int y, int width, int height, const std::string& title, float scale);
    // Releases renderer, window and GUI; safe to call any number of times.
    void destroy();
    // The SDL window, or null once it is gone: the parent of message boxes.
    SDL_Window* sdlWindow() const { return window.get(); }

    // --- Frames ------------------------------------------------------------
    void nextFrame();
    bool shouldClose() const { return closeRequested; }
    void close() { closeRequested = true; }
    void keepPreviousFrame(bool keep) { keepsPreviousFrame = keep; }
    void setVsync(bool waitForRefresh);
    // The drawing area in layout units.
    Point size() const;
    void setWindowSize(int width, int height);
    void setBackgroundColor(Color color);

    // --- Display scale -----------------------------------------------------
    float displayScale() const { return scale; }
    void setDisplayScale(float newScale);

    // --- Waiting -----------------------------------------------------------
    bool waitForInput(double maxSeconds);
    void wakeUp();
    bool hasPendingInput() const;
    // Shows the current frame until the window is closed, then destroys it.
    void waitForClose();

private:
    struct SDLWindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct SDLRendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };

    // The steps of open; open releases what they made when one throws.
    void create(int x, int y, int width, int height, const std::string& title, float requestedScale);
    // Display pixels of a length in layout units.
    int toPixels(int length) const;
    // Applies a scale to the renderer, the parts and the window's size.
    void applyDisplayScale(float newScale);
    // When following the desktop: takes its scale anew after the window
    // may have moved to another monitor.
    void followDesktopScale();
    void showFrame();
    void pumpEvents();
    // Fills the whole drawing surface with the background color.
    void clearToBackground();

    InputState& input;
    GuiLayer& gui;
    Canvas& drawing;
    // Each handle is valid or null; destroy() releases and nulls them.
    std::unique_ptr<SDL_Window, SDLWindowDeleter> window;
    std::unique_ptr<SDL_Renderer, SDLRendererDeleter> renderer;
    bool keepsPreviousFrame = false;
    bool closeRequested = false;
    Color backgroundColor = Color::white;
    // Set by wakeUp, taken by waitForInput.
    std::atomic<bool> wakeRequested{false};
    // How many display pixels one layout unit takes; 1 unless asked for.
    float scale = 1.0f;
    // Whether the scale is the desktop's, followed across monitors.
    bool followsDesktopScale = false;
};

}  // namespace Vantor::internal
