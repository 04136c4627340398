#include "window/FrameLoop.h"

#include "drawing/Canvas.h"
#include "input/InputState.h"
#include "render/RendererLifetime.h"
#include "scale/DisplayScale.h"
#include "scale/LayoutSize.h"
#include "widgets/GuiLayer.h"
#include "window/WakeEvent.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <stdexcept>

namespace Vantor::internal {

namespace {

// SDL is initialised once per process and never shut down.
bool sdlHasBeenInitialised = false;

std::runtime_error creationFailure(const char* step) {
    return std::runtime_error(std::string("Failed to create an AnimationWindow: ") + step +
                              "\nError details: " + SDL_GetError());
}

// Windows tells each monitor's scale, and a window that moves across them
// learns it cheaply; on X11 the desktop has one scale for all its screens.
#ifdef _WIN32
constexpr bool SCALE_MAY_CHANGE_ON_MOVE = true;
#else
constexpr bool SCALE_MAY_CHANGE_ON_MOVE = false;
#endif

}  // namespace

void FrameLoop::SDLWindowDeleter::operator()(SDL_Window* sdlWindow) const {
    SDL_DestroyWindow(sdlWindow);
}

void FrameLoop::SDLRendererDeleter::operator()(SDL_Renderer* sdlRenderer) const {
    rendererIsBeingDestroyed(sdlRenderer);
    SDL_DestroyRenderer(sdlRenderer);
}

FrameLoop::~FrameLoop() {
    destroy();
}

void FrameLoop::open(int x, int y, int width, int height, const std::string& title, float requestedScale) {
    try {
        create(x, y, width, height, title, requestedScale);
    } catch (...) {
        // Whatever was made before the failing step is released, so that a
        // failed window leaks nothing and a later one can still be built.
        destroy();
        throw;
    }
}

void FrameLoop::create(int x, int y, int width, int height, const std::string& title, float requestedScale) {
    followsDesktopScale = !(requestedScale > 0.0f);
    if (followsDesktopScale) {
        // On Windows the monitor's real DPI is told only to a program aware
        // of it; otherwise Windows stretches the window as a bitmap. The
        // program's manifest says so too; this covers programs without one,
        // when this window is the one that starts SDL.
        SDL_SetHintWithPriority(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2", SDL_HINT_DEFAULT);
    }
    if (!sdlHasBeenInitialised) {
        if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
            throw creationFailure("The SDL backend could not be initialised.");
        }
        sdlHasBeenInitialised = true;
    }
    // Registered here, on the window's thread, before any wake_up needs it.
    wakeEventType();
    // Modifiers held as the window opens; key events keep it up to date.
    input.readHeldModifiers();
    // The scale of the desktop's main display until the window is there to
    // tell the scale of its own.
    scale = followsDesktopScale ? desktopScale(nullptr) : quarterStep(requestedScale);
    input.setDisplayScale(scale);
    drawing.setDisplayScale(scale);
    // SDL's "undefined" and "centred" positions are no coordinates.
    const auto screenPosition = [this](int coordinate) {
        return SDL_WINDOWPOS_ISUNDEFINED(coordinate) || SDL_WINDOWPOS_ISCENTERED(coordinate) ? coordinate
                                                                                             : toPixels(coordinate);
    };
    window.reset(SDL_CreateWindow(title.c_str(), screenPosition(x), screenPosition(y), toPixels(width),
                                  toPixels(height), SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE));
    if (!window) {
        throw creationFailure("The SDL backend could not open a new window.");
    }
    input.setWindow(window.get());
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) {
        throw creationFailure("The SDL backend could not create a renderer.");
    }
    drawing.attach(renderer.get());
    if (scale != 1.0f) {
        // Everything drawn is given in layout units; SDL multiplies.
        SDL_RenderSetScale(renderer.get(), scale, scale);
    }
    clearToBackground();
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    std::cout << "Created an SDL renderer with name: " << (info.name != nullptr ? info.name : "") << '\n'
              << std::flush;

    gui.open(window.get(), renderer.get(), scale);
    // The window may have opened on a monitor of another scale.
    followDesktopScale();
    // Text and panels may be drawn as soon as the window exists.
    gui.beginFrame();
}

void FrameLoop::nextFrame() {
    gui.updateWidgets();
    gui.render();
    drawing.drawOverGuiNow();
    showFrame();
    gui.frameShown();
    if (!keepsPreviousFrame) {
        clearToBackground();
    }
    drawing.beginFrame();
    gui.beginFrame();
}

void FrameLoop::showFrame() {
    if (renderer) {
        SDL_RenderPresent(renderer.get());
    }
    input.forgetWheel();
    pumpEvents();
}

void FrameLoop::setVsync(bool waitForRefresh) {
    if (renderer) {
        SDL_RenderSetVSync(renderer.get(), waitForRefresh ? 1 : 0);
    }
}

Point FrameLoop::size() const {
    return layoutSizeOf(renderer.get(), scale);
}

void FrameLoop::setWindowSize(int newWidth, int newHeight) {
    if (!window) {
        return;
    }
    newWidth = toPixels(newWidth);
    newHeight = toPixels(newHeight);
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(window.get(), &left, &top);
    SDL_Rect usable{};
    const int display = SDL_GetWindowDisplayIndex(window.get());
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        // The frame a window manager draws around the window counts too;
        // where there is none (or it cannot be told), nothing is added.
        int borderTop = 0;
        int borderLeft = 0;
        int borderBottom = 0;
        int borderRight = 0;
        if (SDL_GetWindowBordersSize(window.get(), &borderTop, &borderLeft, &borderBottom, &borderRight) != 0) {
            borderBottom = borderRight = 0;
        }
        newWidth = std::min(newWidth, usable.x + usable.w - left - borderRight);
        newHeight = std::min(newHeight, usable.y + usable.h - top - borderBottom);
    }
    SDL_SetWindowSize(window.get(), std::max(newWidth, 1), std::max(newHeight, 1));
}

void FrameLoop::setBackgroundColor(Color color) {
    backgroundColor = color;
    clearToBackground();
}

void FrameLoop::clearToBackground() {
    if (renderer) {
        SDL_SetRenderDrawColor(renderer.get(), backgroundColor.redChannel, backgroundColor.greenChannel,
                               backgroundColor.blueChannel, backgroundColor.alphaChannel);
        SDL_RenderClear(renderer.get());
    }
}

void FrameLoop::destroy() {
    // Each part of the GUI goes while what it belongs to still exists.
    gui.releaseRendererParts();
    renderer.reset();
    drawing.attach(nullptr);
    gui.releasePlatformParts();
    window.reset();
    input.setWindow(nullptr);
    gui.release();
    drawing.forgetDrawingsOverGui();
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        pumpEvents();
    }
}

void FrameLoop::pumpEvents() {
    input.beginPump();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        input.take(event);
        switch (event.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            // A window moved to a monitor of another scale takes its scale.
            if (window && event.window.windowID == SDL_GetWindowID(window.get()) &&
                (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
                 (SCALE_MAY_CHANGE_ON_MOVE && event.window.event == SDL_WINDOWEVENT_MOVED))) {
                followDesktopScale();
            }
            break;
        default:
            break;
        }
        gui.take(event);
    }
}

}  // namespace Vantor::internal
