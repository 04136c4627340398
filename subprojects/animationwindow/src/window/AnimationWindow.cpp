#include "AnimationWindow.h"

#include "gui/GuiInputQueue.h"
#include "gui/GuiRenderer.h"
#include "gui/HoverTooltip.h"
#include "gui/Panel.h"
#include "input/InputState.h"
#include "render/RendererLifetime.h"
#include "scale/DisplayScale.h"
#include "text/FontCache.h"
#include "widgets/KeyboardFocus.h"
#include "window/FramesAfterInput.h"
#include "window/WakeEvent.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <stdexcept>

namespace Vantor {

namespace {

// SDL is initialised once per process and never shut down.
bool sdlHasBeenInitialised = false;

std::runtime_error creationFailure(const char* step) {
    return std::runtime_error(std::string("Failed to create an AnimationWindow: ") + step +
                              "\nError details: " + SDL_GetError());
}

// Panels are see-through GUI windows that stay where the program puts them.
constexpr ImGuiWindowFlags PANEL_FLAGS =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

// The GUI style of every window: a padding of 4 around panel content gives
// the 8-pixel width allowance that panel sizes are computed with.
void applyPanelStyle(ImGuiStyle& style) {
    style.WindowPadding = ImVec2(4.0f, 4.0f);
    style.WindowBorderSize = 0.0f;
    style.WindowRounding = 0.0f;
    style.WindowMinSize = ImVec2(1.0f, 1.0f);
}

// Windows tells each monitor's scale, and a window that moves across them
// learns it cheaply; on X11 the desktop has one scale for all its screens.
#ifdef _WIN32
constexpr bool SCALE_MAY_CHANGE_ON_MOVE = true;
#else
constexpr bool SCALE_MAY_CHANGE_ON_MOVE = false;
#endif

}  // namespace

void AnimationWindow::SDLWindowDeleter::operator()(SDL_Window* sdlWindow) const {
    SDL_DestroyWindow(sdlWindow);
}

void AnimationWindow::SDLRendererDeleter::operator()(SDL_Renderer* sdlRenderer) const {
    internal::rendererIsBeingDestroyed(sdlRenderer);
    SDL_DestroyRenderer(sdlRenderer);
}

void AnimationWindow::GuiContextDeleter::operator()(ImGuiContext* guiContext) const {
    ImGui::DestroyContext(guiContext);
}

AnimationWindow::AnimationWindow(int x, int y, int width, int height, const std::string& title)
    : AnimationWindow(x, y, width, height, title, 1.0f) {}

AnimationWindow::AnimationWindow(int x, int y, int width, int height, const std::string& title, float scale)
    : fontCache(std::make_unique<internal::FontCache>()),
      input(std::make_unique<internal::InputState>()),
      guiInput(std::make_unique<internal::GuiInputQueue>()),
      keyboardFocus(std::make_unique<internal::KeyboardFocus>()),
      hoverTooltip(std::make_unique<internal::HoverTooltip>()) {
    try {
        create(x, y, width, height, title, scale);
    } catch (...) {
        // Whatever was made before the failing step is released, so that a
        // failed window leaks nothing and a later one can still be built.
        destroy();
        throw;
    }
}

void AnimationWindow::create(int x, int y, int width, int height, const std::string& title, float scale) {
    followsDesktopScale = !(scale > 0.0f);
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
    internal::wakeEventType();
    // Modifiers held as the window opens; key events keep it up to date.
    input->readHeldModifiers();
    // The scale of the desktop's main display until the window is there to
    // tell the scale of its own.
    displayScale = followsDesktopScale ? internal::desktopScale(nullptr) : internal::quarterStep(scale);
    input->setDisplayScale(displayScale);
    // SDL's "undefined" and "centred" positions are no coordinates.
    const auto screenPosition = [this](int coordinate) {
        return SDL_WINDOWPOS_ISUNDEFINED(coordinate) || SDL_WINDOWPOS_ISCENTERED(coordinate) ? coordinate
                                                                                             : to_pixels(coordinate);
    };
    window.reset(SDL_CreateWindow(title.c_str(), screenPosition(x), screenPosition(y), to_pixels(width),
                                  to_pixels(height), SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE));
    if (!window) {
        throw creationFailure("The SDL backend could not open a new window.");
    }
    input->setWindow(window.get());
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) {
        throw creationFailure("The SDL backend could not create a renderer.");
    }
    if (displayScale != 1.0f) {
        // Everything drawn is given in layout units; SDL multiplies.
        SDL_RenderSetScale(renderer.get(), displayScale, displayScale);
    }
    clear_to_background();
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    std::cout << "Created an SDL renderer with name: " << (info.name != nullptr ? info.name : "") << '\n'
              << std::flush;

    context.reset(ImGui::CreateContext());
    ImGui::SetCurrentContext(context.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Held keys repeat at the system's rate: the GUI gets each repeat the
    // system reports as a press (GuiInputQueue), so it must not add its own.
    io.KeyRepeatDelay = FLT_MAX;
    applyPanelStyle(ImGui::GetStyle());
    platformBackendReady = ImGui_ImplSDL2_InitForSDLRenderer(window.get());
    // Tab belongs to the toolkit's keyboard focus (KeyboardFocus) and to text
    // fields: the GUI's own uses of it, moving between the items of a panel
    // and Ctrl+Tab switching between panels, stay off.
    io.KeyMap[ImGuiKey_Tab] = -1;
    rendererBackendReady = ImGui_ImplSDLRenderer_Init(renderer.get());

    fontCache->attachRenderer(renderer.get());
    fontCache->setDisplayScale(displayScale);
    fontCache->initialize();
    fontCache->setFont(context.get(), Font::default_font, 18);
    // The window may have opened on a monitor of another scale.
    follow_desktop_scale();
    // Text and panels may be drawn as soon as the window exists.
    begin_gui_frame();
}

AnimationWindow::~AnimationWindow() {
    destroy();
}

bool AnimationWindow::use_gui() {
    if (!context) {
        return false;
    }
    if (ImGui::GetCurrentContext() != context.get()) {
        ImGui::SetCurrentContext(context.get());
    }
    return true;
}

void AnimationWindow::begin_gui_frame() {
    if (!use_gui() || guiFrameOpen) {
        return;
    }
    ImGuiIO& guiIo = ImGui::GetIO();
    // The backend and the input below speak the display's pixels, the GUI
    // the window's layout units: the pointer goes back to pixels for them
    // (it stays where it was when neither moves it) and all of it to units
    // after them.
    const auto pointerKnown = [&guiIo] { return guiIo.MousePos.x > -FLT_MAX / 2 && guiIo.MousePos.y > -FLT_MAX / 2; };
    if (displayScale != 1.0f && pointerKnown()) {
        guiIo.MousePos = ImVec2(guiIo.MousePos.x * displayScale, guiIo.MousePos.y * displayScale);
    }
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // After the backend, which reads the live pointer and buttons: the
    // events not yet given to the GUI say where they were.
    const bool anyInput =
        guiInput->deliverFrameInput(window ? SDL_GetWindowID(window.get()) : 0, keyboardFocus->activationDue())
            .anyEvent;
    if (displayScale != 1.0f) {
        guiIo.DisplaySize = ImVec2(guiIo.DisplaySize.x / displayScale, guiIo.DisplaySize.y / displayScale);
        if (pointerKnown()) {
            guiIo.MousePos = ImVec2(guiIo.MousePos.x / displayScale, guiIo.MousePos.y / displayScale);
        }
    }
    if (anyInput) {
        framesToAnswerInput = std::max(framesToAnswerInput, internal::FRAMES_AFTER_INPUT);
    }
    guiFrameBegan = SDL_GetPerformanceCounter();
    // The GUI refuses a frame that took no time; two frames within one tick
    // of SDL's clock must not end the program.
    if (ImGuiIO& io = ImGui::GetIO(); !(io.DeltaTime > 0.0f)) {
        io.DeltaTime = 1.0e-6f;
    }
    ImGui::NewFrame();
    guiFrameOpen = true;
    // A new GUI frame starts with the GUI's own font; the last selection
    // stays current across frames.
    fontCache->restoreSelection(context.get());
}

void AnimationWindow::next_frame() {
    update_gui();
    render_gui();
    draw_over_gui_now();
    show_frame();
    if (framesToAnswerInput > 0) {
        --framesToAnswerInput;
    }
    if (!keepPreviousFrame) {
        clear_to_background();
    }
    textCounter = 0;
    begin_gui_frame();
}

void AnimationWindow::render_gui() {
    if (!use_gui() || !guiFrameOpen) {
        return;
    }
    ImGui::Render();
    guiFrameOpen = false;
    if (renderer) {
        internal::renderGuiDrawData(renderer.get(), ImGui::GetDrawData());
    }
}

void AnimationWindow::draw_over_gui(std::function<void()> drawing) {
    if (drawing) {
        overGuiDrawings.push_back(std::move(drawing));
    }
}

void AnimationWindow::draw_over_gui_now() {
    // Taken out first: a drawing that asks for another one asks for the
    // next frame, and one that throws leaves none behind for it.
    std::vector<std::function<void()>> drawings;
    drawings.swap(overGuiDrawings);
    for (const auto& drawing : drawings) {
        drawing();
    }
}

void AnimationWindow::show_frame() {
    if (renderer) {
        SDL_RenderPresent(renderer.get());
    }
    input->forgetWheel();
    pump_events();
}

bool AnimationWindow::should_close() const {
    return closeRequested;
}

void AnimationWindow::close() {
    closeRequested = true;
}

void AnimationWindow::keep_previous_frame(bool keep) {
    keepPreviousFrame = keep;
}

void AnimationWindow::set_vsync(bool waitForRefresh) {
    if (renderer) {
        SDL_RenderSetVSync(renderer.get(), waitForRefresh ? 1 : 0);
    }
}

void AnimationWindow::add(Widget& widget) {
    widgets.emplace_back(widget);
}

Point AnimationWindow::getWindowDimensions() const {
    Point size{0, 0};
    if (renderer) {
        SDL_GetRendererOutputSize(renderer.get(), &size.x, &size.y);
    }
    if (displayScale != 1.0f) {
        size = {static_cast<int>(std::lround(size.x / displayScale)),
                static_cast<int>(std::lround(size.y / displayScale))};
    }
    return size;
}

int AnimationWindow::width() const {
    return getWindowDimensions().x;
}

int AnimationWindow::height() const {
    return getWindowDimensions().y;
}

void AnimationWindow::set_window_size(int newWidth, int newHeight) {
    if (!window) {
        return;
    }
    newWidth = to_pixels(newWidth);
    newHeight = to_pixels(newHeight);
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

void AnimationWindow::setBackgroundColor(Color color) {
    backgroundColor = color;
    clear_to_background();
}

void AnimationWindow::clear_to_background() {
    if (renderer) {
        SDL_SetRenderDrawColor(renderer.get(), backgroundColor.redChannel, backgroundColor.greenChannel,
                               backgroundColor.blueChannel, backgroundColor.alphaChannel);
        SDL_RenderClear(renderer.get());
    }
}

void AnimationWindow::destroy() {
    // The GUI's textures belong to the renderer: they go first, while it
    // still exists.
    if (use_gui() && rendererBackendReady) {
        ImGui_ImplSDLRenderer_Shutdown();
        rendererBackendReady = false;
    }
    fontCache->releaseFonts();
    renderer.reset();
    if (use_gui() && platformBackendReady) {
        ImGui_ImplSDL2_Shutdown();
        platformBackendReady = false;
    }
    window.reset();
    input->setWindow(nullptr);
    context.reset();
    guiInput->clear();
    keyboardFocus->clear();
    hoverTooltip->clear();
    framesToAnswerInput = 0;
    overGuiDrawings.clear();
    guiFrameOpen = false;
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        pump_events();
    }
}

void AnimationWindow::pump_events() {
    input->beginPump();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        input->take(event);
        switch (event.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            // A window moved to a monitor of another scale takes its scale.
            if (window && event.window.windowID == SDL_GetWindowID(window.get()) &&
                (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
                 (SCALE_MAY_CHANGE_ON_MOVE && event.window.event == SDL_WINDOWEVENT_MOVED))) {
                follow_desktop_scale();
            }
            break;
        default:
            break;
        }
        // A destroyed window has no GUI context left to feed. The GUI gets
        // the events over the next frames (begin_gui_frame).
        if (use_gui()) {
            guiInput->push(event);
        }
    }
}

void AnimationWindow::startNuklearDraw(Point position, std::string name, std::uint32_t width, std::uint32_t height) {
    openPanel(position, name, width, height, PanelInput::taken);
}

void AnimationWindow::openPanel(Point position, const std::string& name, std::uint32_t width, std::uint32_t height,
                                PanelInput input) {
    if (!use_gui() || !guiFrameOpen) {
        return;
    }
    float panelWidth = 0.0f;
    float panelHeight = 0.0f;
    if (width == 0 && height == 0) {
        // Up to the window's edges and a little beyond; a position past the
        // edges gives an empty panel rather than a wrapped-around huge one.
        const Point windowSize = getWindowDimensions();
        panelWidth = static_cast<float>(std::max<std::int64_t>(
            0, std::int64_t{windowSize.x} - position.x + internal::PANEL_EDGE_MARGIN));
        panelHeight = static_cast<float>(std::max<std::int64_t>(
            0, std::int64_t{windowSize.y} - position.y + internal::PANEL_EDGE_MARGIN));
    } else {
        const auto widthAllowance = static_cast<std::int64_t>(ImGui::GetStyle().WindowPadding.x * 2.0f);
        panelWidth = static_cast<float>(std::int64_t{width} + widthAllowance);
        panelHeight = static_cast<float>(height);
    }
    panelHeight = std::max(panelHeight, internal::PANEL_MINIMUM_HEIGHT);

    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(position.x), static_cast<float>(position.y)), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(panelWidth, panelHeight), ImGuiCond_Always);
    // The background is drawn when the panel begins; the panel's content and
    // later panels see the GUI's own style again.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 0));
    // The GUI needs a name to keep a panel's state under.
    const ImGuiWindowFlags flags = input == PanelInput::taken ? PANEL_FLAGS : PANEL_FLAGS | ImGuiWindowFlags_NoInputs;
    ImGui::Begin(name.empty() ? "##unnamed panel" : name.c_str(), nullptr, flags);
    ImGui::PopStyleColor();

    // A panel continued in the same frame keeps the texture it had; text of
    // the current font needs that font's texture.
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const ImTextureID fontTexture = ImGui::GetFont()->ContainerAtlas->TexID;
    if (drawList->_CmdHeader.TextureId != fontTexture) {
        drawList->PushTextureID(fontTexture);
    }
}

void AnimationWindow::endNuklearDraw() {
    if (!use_gui() || !guiFrameOpen) {
        return;
    }
    ImGui::End();
}

}  // namespace Vantor
