#include "widgets/GuiLayer.h"

#include "gui/GuiRenderer.h"
#include "gui/Panel.h"
#include "scale/LayoutSize.h"
#include "widgets/FramesAfterInput.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>

namespace Vantor::internal {

namespace {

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

}  // namespace

void GuiLayer::ContextDeleter::operator()(ImGuiContext* context) const {
    ImGui::DestroyContext(context);
}

void GuiLayer::open(SDL_Window* sdlWindow, SDL_Renderer* sdlRenderer, float scale) {
    window = sdlWindow;
    renderer = sdlRenderer;
    displayScale = scale;
    guiContext.reset(ImGui::CreateContext());
    ImGui::SetCurrentContext(guiContext.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Held keys repeat at the system's rate: the GUI gets each repeat the
    // system reports as a press (GuiInputQueue), so it must not add its own.
    io.KeyRepeatDelay = FLT_MAX;
    applyPanelStyle(ImGui::GetStyle());
    platformBackendReady = ImGui_ImplSDL2_InitForSDLRenderer(window);
    // Tab belongs to the toolkit's keyboard focus (KeyboardFocus) and to text
    // fields: the GUI's own uses of it, moving between the items of a panel
    // and Ctrl+Tab switching between panels, stay off.
    io.KeyMap[ImGuiKey_Tab] = -1;
    rendererBackendReady = ImGui_ImplSDLRenderer_Init(renderer);

    fontCache.attachRenderer(renderer);
    fontCache.setDisplayScale(displayScale);
    fontCache.initialize();
    fontCache.setFont(guiContext.get(), Font::default_font, 18);
}

void GuiLayer::releaseRendererParts() {
    // The GUI's textures belong to the renderer: they go first, while it
    // still exists.
    if (use() && rendererBackendReady) {
        ImGui_ImplSDLRenderer_Shutdown();
        rendererBackendReady = false;
    }
    fontCache.releaseFonts();
    renderer = nullptr;
}

void GuiLayer::releasePlatformParts() {
    if (use() && platformBackendReady) {
        ImGui_ImplSDL2_Shutdown();
        platformBackendReady = false;
    }
    window = nullptr;
}

void GuiLayer::release() {
    guiContext.reset();
    guiInput.clear();
    keyboardFocus.clear();
    hoverTooltip.clear();
    framesToAnswerInput = 0;
    guiFrameOpen = false;
}

void GuiLayer::setDisplayScale(float scale) {
    displayScale = scale;
    fontCache.setDisplayScale(scale);
}

bool GuiLayer::use() const {
    if (!guiContext) {
        return false;
    }
    if (ImGui::GetCurrentContext() != guiContext.get()) {
        ImGui::SetCurrentContext(guiContext.get());
    }
    return true;
}

bool GuiLayer::frameIsOpen() const {
    return use() && guiFrameOpen;
}

void GuiLayer::beginFrame() {
    if (!use() || guiFrameOpen) {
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
        guiInput.deliverFrameInput(window != nullptr ? SDL_GetWindowID(window) : 0, keyboardFocus.activationDue())
            .anyEvent;
    if (displayScale != 1.0f) {
        guiIo.DisplaySize = ImVec2(guiIo.DisplaySize.x / displayScale, guiIo.DisplaySize.y / displayScale);
        if (pointerKnown()) {
            guiIo.MousePos = ImVec2(guiIo.MousePos.x / displayScale, guiIo.MousePos.y / displayScale);
        }
    }
    if (anyInput) {
        oweFrames(FRAMES_AFTER_INPUT);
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
    fontCache.restoreSelection(guiContext.get());
}

void GuiLayer::render() {
    if (!use() || !guiFrameOpen) {
        return;
    }
    ImGui::Render();
    guiFrameOpen = false;
    if (renderer != nullptr) {
        renderGuiDrawData(renderer, ImGui::GetDrawData());
    }
}

void GuiLayer::frameShown() {
    if (framesToAnswerInput > 0) {
        --framesToAnswerInput;
    }
}

void GuiLayer::oweFrames(int frames) {
    framesToAnswerInput = std::max(framesToAnswerInput, frames);
}

void GuiLayer::take(const SDL_Event& event) {
    // A destroyed window has no GUI context left to feed. The GUI gets
    // the events over the next frames (beginFrame).
    if (use()) {
        guiInput.push(event);
    }
}

bool GuiLayer::hasPendingInput() const {
    return guiInput.hasPending() || framesToAnswerInput > 0;
}

void GuiLayer::openPanel(Point position, const std::string& name, std::uint32_t width, std::uint32_t height,
                         PanelInput input) {
    if (!frameIsOpen()) {
        return;
    }
    float panelWidth = 0.0f;
    float panelHeight = 0.0f;
    if (width == 0 && height == 0) {
        // Up to the window's edges and a little beyond; a position past the
        // edges gives an empty panel rather than a wrapped-around huge one.
        const Point windowSize = layoutSizeOf(renderer, displayScale);
        panelWidth = static_cast<float>(
            std::max<std::int64_t>(0, std::int64_t{windowSize.x} - position.x + PANEL_EDGE_MARGIN));
        panelHeight = static_cast<float>(
            std::max<std::int64_t>(0, std::int64_t{windowSize.y} - position.y + PANEL_EDGE_MARGIN));
    } else {
        const auto widthAllowance = static_cast<std::int64_t>(ImGui::GetStyle().WindowPadding.x * 2.0f);
        panelWidth = static_cast<float>(std::int64_t{width} + widthAllowance);
        panelHeight = static_cast<float>(height);
    }
    panelHeight = std::max(panelHeight, PANEL_MINIMUM_HEIGHT);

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

void GuiLayer::closePanel() {
    if (!frameIsOpen()) {
        return;
    }
    ImGui::End();
}

}  // namespace Vantor::internal
