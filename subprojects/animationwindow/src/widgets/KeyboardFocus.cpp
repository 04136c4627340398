/*
 * Keeps one focused widget and turns keys, clicks and program requests into changes of it, pass by
 * pass. beginPass applies the frame's key before any widget is updated; prepareUpdate then hands
 * the press or the start of editing to the focused widget as flags, and finishUpdate clears them
 * and reads from the GUI which item became active. endPass compares that item with the focus,
 * settles moves made by key or request, and decides whether a text field is to start editing in
 * the next pass. The calls depend on this order, because they pass their findings on through
 * shared members.
 */
#include "widgets/KeyboardFocus.h"

#include "gui/FocusRing.h"

#include <SDL_keyboard.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstddef>

namespace Vantor::internal {

namespace {

bool isTab(const GuiInputQueue::KeyPress& press) {
    return press.key == SDL_SCANCODE_TAB;
}

// Enter and Space press a button; their repeats, and chords with Ctrl, Alt
// or the system key, do not.
bool pressesButton(const GuiInputQueue::KeyPress& press) {
    const bool key = press.key == SDL_SCANCODE_RETURN || press.key == SDL_SCANCODE_KP_ENTER ||
                     press.key == SDL_SCANCODE_SPACE;
    // Shift is not in the mask, so Shift+Enter still presses.
    return key && !press.repeat && (press.modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
}

// Whether the GUI item `item` belongs to the panel that is open now.
bool belongsToOpenPanel(ImGuiID item) {
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    // Root windows are compared because a multi-line text box keeps its active item in a child
    // window of the panel.
    return item != 0 && gui.ActiveId == item && gui.ActiveIdWindow != nullptr &&
           gui.ActiveIdWindow->RootWindow == ImGui::GetCurrentWindow()->RootWindow;
}

// A text field of the GUI is being edited, focused or not.
bool textIsBeingEdited() {
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    // The edit state keeps the ID of the box edited last, so it counts only while that box is also
    // the active item.
    return gui.ActiveId != 0 && gui.InputTextState.ID == gui.ActiveId;
}

}  // namespace

bool KeyboardFocus::canTakeFocus(const Widget& widget) {
    return widget.visible && widget.enabled && widget.shownEnabled &&
           widget.keyboardRole != Widget::KeyboardRole::none;
}

void KeyboardFocus::setFocus(Widget* widget, bool showRing) {
    // The flag is only ever raised here, so a change made between passes lasts until endPass
    // reports it.
    if (widget != current || showRing != ringShown) {
        changed = true;
    }
    current = widget;
    ringShown = widget != nullptr && showRing;
}

bool KeyboardFocus::request(Widget& widget, const WidgetList& widgets) {
    const bool registered = std::any_of(widgets.begin(), widgets.end(),
                                        [&widget](const Widget& candidate) { return &candidate == &widget; });
    if (!registered || !canTakeFocus(widget)) {
        return false;
    }
    setFocus(&widget, true);
    movedByKeyboard = true;
    // A start still pending belonged to the earlier focus; endPass works out a new one from
    // movedByKeyboard.
    activationDueNextPass = false;
    return true;
}

void KeyboardFocus::move(const WidgetList& widgets, bool backwards) {
    const auto count = static_cast<std::ptrdiff_t>(widgets.size());
    if (count == 0) {
        return;
    }
    const auto found = std::find_if(widgets.begin(), widgets.end(),
                                    [this](const Widget& candidate) { return &candidate == current; });
    // Without a focus, forwards starts at the first widget and backwards at the last.
    std::ptrdiff_t index = found == widgets.end() ? (backwards ? count : -1) : found - widgets.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        // Adding count before the second remainder keeps the index from going negative: with 3
        // widgets, backwards from 0 gives -1, then 2. The last of the count steps lands on the
        // starting widget itself, and if no widget can take the focus it stays as it was.
        index = ((backwards ? index - 1 : index + 1) % count + count) % count;
        Widget& candidate = widgets[static_cast<std::size_t>(index)];
        if (canTakeFocus(candidate)) {
            setFocus(&candidate, true);
            movedByKeyboard = true;
            activationDueNextPass = false;
            return;
        }
    }
}

void KeyboardFocus::beginPass(const WidgetList& widgets, const GuiInputQueue::KeyPress& keyPress) {
    activationDueThisPass = activationDueNextPass;
    activationDueNextPass = false;
    pressDue = false;
    activeOwner = nullptr;
    activeOwnerItem = 0;
    // A widget hidden or disabled since the last pass loses the focus before the key is looked at,
    // so it cannot be pressed.
    if (current != nullptr && !canTakeFocus(*current)) {
        setFocus(nullptr, false);
        activationDueThisPass = false;
    }

    // Ctrl is left out, since Ctrl+Tab is a move of its own.
    const bool chord = (keyPress.modifiers & (KMOD_ALT | KMOD_GUI)) != 0;
    if (isTab(keyPress) && !chord) {
        const bool ctrl = (keyPress.modifiers & KMOD_CTRL) != 0;
        const bool typedIntoText =
            (current != nullptr && current->keyboardRole == Widget::KeyboardRole::textField) || textIsBeingEdited();
        if (ctrl || !typedIntoText) {
            move(widgets, (keyPress.modifiers & KMOD_SHIFT) != 0);
        }
    } else if (pressesButton(keyPress) && current != nullptr &&
               current->keyboardRole == Widget::KeyboardRole::button) {
        pressDue = true;
        // Brings up the ring on a button that got its focus from a click.
        setFocus(current, true);
    }
}

void KeyboardFocus::prepareUpdate(Widget& widget) {
    const bool focusedHere = &widget == current;
    widget.pressedByKeyboard = focusedHere && pressDue;
    widget.keyboardFocusRequested = focusedHere && activationDueThisPass;
    activeBeforeUpdate = ImGui::GetActiveID();
}

void KeyboardFocus::abandonUpdate(Widget& widget) {
    widget.pressedByKeyboard = false;
    widget.keyboardFocusRequested = false;
    if (&widget == current) {
        pressDue = false;
        activationDueThisPass = false;
    }
}

void KeyboardFocus::finishUpdate(Widget& widget, bool takesInput, const ImVec2& controlMin, const ImVec2& controlMax) {
    // Read first, because abandonUpdate clears the flag.
    const bool activationWasDue = widget.keyboardFocusRequested;
    abandonUpdate(widget);

    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    const ImGuiID active = gui.ActiveId;
    if (belongsToOpenPanel(active)) {
        activeOwner = &widget;
        activeOwnerItem = active;
        if (activationWasDue) {
            changed = true;  // the field starts editing: its cursor shows
        } else if (active != activeBeforeUpdate && gui.ActiveIdSource == ImGuiInputSource_Mouse) {
            // Clicked: a clicked text field shows the ring, a clicked button not.
            const bool takesFocus = canTakeFocus(widget);
            // A click on a widget that cannot take the focus also removes it from the previous
            // one.
            setFocus(takesFocus ? &widget : nullptr,
                     takesFocus && widget.keyboardRole == Widget::KeyboardRole::textField);
            // The click wins over a Tab handled earlier in the same pass.
            movedByKeyboard = false;
            activationDueNextPass = false;
        }
    }
    if (&widget == current && ringShown && takesInput) {
        drawFocusRing(controlMin, controlMax);
    }
}

bool KeyboardFocus::endPass() {
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    if (activeOwner != nullptr && gui.ActiveId != activeOwnerItem) {
        activeOwner = nullptr;  // a later item took it, or it ended
    }
    if (gui.IO.MouseClicked[ImGuiMouseButton_Left] && gui.ActiveId == 0) {
        // A click on nothing that takes input.
        setFocus(nullptr, false);
        movedByKeyboard = false;
    }
    if (movedByKeyboard) {
        movedByKeyboard = false;
        // The item the focus left stops: a text field it left takes no
        // more of the keys typed after the move.
        if (gui.ActiveId != 0 && (current == nullptr || activeOwner != current)) {
            // Done only after all updates, so the field being left has already taken this frame's
            // characters.
            ImGui::ClearActiveID();
            activeOwner = nullptr;
        }
        // Only a text field needs a start, and not one that already holds the active item.
        activationDueNextPass = current != nullptr &&
                                current->keyboardRole == Widget::KeyboardRole::textField && activeOwner != current;
    }
    // Must follow the lines above: a field whose start is still pending is not active yet and
    // would lose its new focus here.
    if (current != nullptr && current->keyboardRole == Widget::KeyboardRole::textField && !activationDueNextPass &&
        activeOwner != current) {
        // The field stopped editing on its own (or never started).
        setFocus(nullptr, false);
    }
    const bool lookChanges = changed || activationDueNextPass;
    changed = false;
    return lookChanges;
}

void KeyboardFocus::clear() {
    // Set directly rather than through setFocus, which would mark a change.
    current = nullptr;
    ringShown = false;
    movedByKeyboard = false;
    activationDueNextPass = false;
    activationDueThisPass = false;
    pressDue = false;
    changed = false;
    activeOwner = nullptr;
    activeOwnerItem = 0;
}

}  // namespace Vantor::internal
