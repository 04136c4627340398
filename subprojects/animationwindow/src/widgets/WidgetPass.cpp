// The widget pass of each frame: every visible widget updated in a panel of
// its own, greyed out and without input while disabled, with the keyboard
// focus and the tooltips.
#include "widgets/GuiLayer.h"

#include "gui/Panel.h"
#include "widgets/FramesAfterInput.h"

#include <SDL.h>
#define IMGUI_DEFINE_MATH_OPERATORS
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace Vantor::internal {

namespace {

// A disabled widget's control stops being the GUI's active item at once,
// even while the pointer is elsewhere: a text field being edited takes no
// more keys.
void releaseActiveItemOfOpenPanel() {
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    if (gui.ActiveId != 0 && gui.ActiveIdWindow != nullptr &&
        gui.ActiveIdWindow->RootWindow == ImGui::GetCurrentWindow()->RootWindow) {
        ImGui::ClearActiveID();
    }
}

}  // namespace

void GuiLayer::add(Widget& widget) {
    widgets.emplace_back(widget);
}

bool GuiLayer::takesInputNow(Widget& widget) {
    if (!widget.enabled) {
        widget.shownEnabled = false;
        widget.enablingAwaitsInput = false;
        return false;
    }
    if (!widget.shownEnabled) {
        if (!widget.enablingAwaitsInput) {
            // Everything received so far was made while it showed disabled.
            widget.enablingAwaitsInput = true;
            widget.enabledAfterInputEvent = guiInput.receivedCount();
        }
        if (guiInput.handedOverBeforeThisFrame() >= widget.enabledAfterInputEvent) {
            widget.shownEnabled = true;
            widget.enablingAwaitsInput = false;
        }
    }
    return widget.shownEnabled;
}

bool GuiLayer::focus(Widget& widget) {
    const bool taken = keyboardFocus.request(widget, widgets);
    if (taken) {
        oweFrames(FRAMES_AFTER_CHANGE);
    }
    return taken;
}

Widget* GuiLayer::focused() const {
    return keyboardFocus.focused();
}

bool GuiLayer::textFieldHasKeyboard() const {
    // The GUI's own answer, which a text field sets in every frame it is
    // edited in.
    return guiContext && guiContext->IO.WantTextInput;
}

void GuiLayer::clearFocus() {
    if (keyboardFocus.focused() != nullptr) {
        keyboardFocus.clear();
        oweFrames(FRAMES_AFTER_CHANGE);
    }
}

void GuiLayer::updateWidgets() {
    if (!use()) {
        return;
    }
    bool eventFired = false;
    keyboardFocus.beginPass(widgets, guiInput.frameInput().keyPress);
    // By index: a callback may register further widgets, which moves the list.
    for (std::size_t index = 0; index < widgets.size(); ++index) {
        Widget& widget = widgets[index];
        fontCache.setFont(guiContext.get(), Font::arial, 18);
        if (!widget.visible) {
            continue;
        }
        const bool takesInput = takesInputNow(widget);
        const ImGuiContext& gui = *guiContext;
        const int colorStackSize = gui.ColorStack.Size;
        const int styleVarStackSize = gui.StyleVarStack.Size;
        openPanel(widget.position, widget.name, widget.width, widget.height, PanelInput::taken);
        const ImVec2 controlMin = ImGui::GetCursorScreenPos();
        const ImVec2 controlMax = controlMin + currentPanelRowSize();
        if (!takesInput) {
            releaseActiveItemOfOpenPanel();
            ImGui::BeginDisabled();
        }
        keyboardFocus.prepareUpdate(widget);
        // A disabled widget sees the frame's one event as taken: it cannot fire.
        bool firedElsewhere = true;
        try {
            widget.update(guiContext.get(), takesInput ? eventFired : firedElsewhere);
        } catch (...) {
            // A throwing callback leaves the widget's style overrides and its
            // panel open; close them so that the window keeps working.
            keyboardFocus.abandonUpdate(widget);
            ImGui::ErrorCheckEndWindowRecover(nullptr);
            ImGui::PopStyleColor(std::max(0, gui.ColorStack.Size - colorStackSize));
            ImGui::PopStyleVar(std::max(0, gui.StyleVarStack.Size - styleVarStackSize));
            ImGui::End();
            oweFrames(FRAMES_AFTER_CHANGE);
            throw;
        }
        if (!takesInput) {
            ImGui::EndDisabled();
        }
        keyboardFocus.finishUpdate(widget, takesInput, controlMin, controlMax);
        hoverTooltip.observe(widget.getTooltip(), controlMin, controlMax);
        closePanel();
    }
    const bool focusChanged = keyboardFocus.endPass();
    // After every panel, so that it lies over them.
    const bool tooltipChanged = hoverTooltip.endPass(SDL_GetTicks64());
    if (eventFired || focusChanged || tooltipChanged) {
        oweFrames(FRAMES_AFTER_CHANGE);
    }
}

}  // namespace Vantor::internal
