#pragma once

#include "Point.h"
#include "Widget.h"
#include "gui/GuiInputQueue.h"
#include "gui/HoverTooltip.h"
#include "text/FontCache.h"
#include "widgets/KeyboardFocus.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ImGuiContext;
struct SDL_Renderer;
struct SDL_Window;

namespace Vantor::internal {

// A window's GUI, drawn over the shapes and images of each frame: the GUI
// library's context and backends, the fonts, the GUI frame into which text,
// panels and widgets are recorded, the input the GUI has not been given yet,
// and the widget pass with the keyboard focus and the tooltips.
//
// The window opens it once its SDL window and renderer exist, and per frame
// calls updateWidgets and render, then beginFrame for the next; it hands
// over every event of its event pump (take). It releases it in three steps,
// each before what the step depends on goes: releaseRendererParts before
// the renderer, releasePlatformParts before the SDL window, release last.
class GuiLayer {
public:
    GuiLayer() = default;
    GuiLayer(const GuiLayer&) = delete;
    GuiLayer& operator=(const GuiLayer&) = delete;

    // --- Lifetime ----------------------------------------------------------
    // Makes the context and the backends for the window and its renderer,
    // and finds the fonts' files; throws std::runtime_error when a face has
    // none (FontCache::initialize). Text and panels may be recorded once
    // beginFrame has run.
    void open(SDL_Window* window, SDL_Renderer* renderer, float displayScale);
    // The renderer backend's textures and the fonts: what belongs to the renderer.
    void releaseRendererParts();
    // The platform backend, which belongs to the SDL window.
    void releasePlatformParts();
    // The context, and the input, focus and tooltip it had.
    void release();
    // Lays the GUI out in layout units of this many display pixels from the
    // next GUI frame on, with its fonts baked anew; between frames.
    void setDisplayScale(float scale);

    // --- Frames ------------------------------------------------------------
    // Starts the GUI frame into which text, panels and widgets are recorded,
    // and gives the GUI its share of the input.
    void beginFrame();
    // The widget pass: every visible widget updated in a panel of its own.
    void updateWidgets();
    // Ends the GUI frame and draws it through the renderer.
    void render();
    // A frame was shown: one frame fewer is owed to the input so far.
    void frameShown();
    // Makes this GUI's context the current one; false once it is gone.
    bool use() const;
    // Whether a GUI frame is being recorded; its context is then the current one.
    bool frameIsOpen() const;
    ImGuiContext* context() const { return guiContext.get(); }
    FontCache& fonts() { return fontCache; }

    // --- Input -------------------------------------------------------------
    // Keeps what the GUI has a use for of an event of the window's pump.
    void take(const SDL_Event& event);
    // Whether input waits for frames to come, or the GUI owes frames to
    // input and callbacks it answered.
    bool hasPendingInput() const;
    // Seconds from now until the GUI shows something new by itself (a
    // cursor blink, a tooltip), counted to the start of the frame that
    // shows it; 0 when the open frame does, infinity when nothing is due.
    double secondsUntilChange() const;

    // --- Panels ------------------------------------------------------------
    // Whether a panel takes mouse and keyboard input (widgets) or lets it
    // through to what lies below (text).
    enum class PanelInput { taken, passedThrough };
    // A see-through, borderless GUI window holding one row, at a point of
    // the window; with width and height both 0 it reaches to the window's
    // right and bottom edges. Nothing outside a GUI frame.
    void openPanel(Point position, const std::string& name, std::uint32_t width, std::uint32_t height,
                   PanelInput input);
    void closePanel();

    // --- Widgets -----------------------------------------------------------
    void add(Widget& widget);
    bool focus(Widget& widget);
    Widget* focused() const;
    bool textFieldHasKeyboard() const;
    void clearFocus();

private:
    struct ContextDeleter {
        void operator()(ImGuiContext* context) const;
    };

    // Whether the widget takes input in this pass; a widget enabled again
    // waits until the GUI no longer gets input made while it was disabled.
    bool takesInputNow(Widget& widget);
    // The open frame and the next `frames` - 1 are drawn without waiting.
    void oweFrames(int frames);

    // Valid or null; release() frees it.
    std::unique_ptr<ImGuiContext, ContextDeleter> guiContext;
    // What the backends are set up for; null before open and once released.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // How many display pixels one layout unit takes.
    float displayScale = 1.0f;
    // Which backends are set up, so that a half-built window releases
    // exactly what it has.
    bool platformBackendReady = false;
    bool rendererBackendReady = false;
    // Whether a GUI frame is being recorded (between beginFrame and render).
    bool guiFrameOpen = false;
    // SDL_GetPerformanceCounter when the open GUI frame began.
    std::uint64_t guiFrameBegan = 0;
    // How many frames, the open one included, must still be drawn to answer
    // the input and callbacks so far.
    int framesToAnswerInput = 0;
    std::vector<std::reference_wrapper<Widget>> widgets;
    FontCache fontCache;
    // Input the GUI has not been given yet; see beginFrame.
    GuiInputQueue guiInput;
    KeyboardFocus keyboardFocus;
    HoverTooltip hoverTooltip;
};

}  // namespace Vantor::internal
