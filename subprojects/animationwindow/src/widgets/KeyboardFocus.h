#pragma once

#include "Widget.h"
#include "gui/GuiInputQueue.h"

#include <imgui.h>

#include <functional>
#include <vector>

namespace Vantor::internal {

// Which registered widget has the keyboard focus, and how the keyboard moves
// it, for one window. The focus order is the order of registration; widgets
// that are hidden, disabled or take no keyboard input (Widget::KeyboardRole
// none) are skipped.
//
// - Ctrl+Tab moves to the next widget, Ctrl+Shift+Tab to the previous one,
//   wrapping around, from anywhere; Tab and Shift+Tab do the same unless a
//   text field has the focus (there Tab is typed).
// - Enter or Space presses a focused button (not their repeats).
// - A text field that gets the focus from the keyboard (or from
//   AnimationWindow::focus) starts editing in the frame after the one in
//   which the focus moved: the field it left still takes the text typed
//   before the move in that frame, and the new one gets a frame without
//   input to start in (activationDue), so that no key typed after the move
//   is lost to the start.
// - A click on a widget gives it the focus, as the GUI makes it the active
//   item; a click anywhere else takes the focus away.
// - The focused widget shows a ring (FocusRing.h) while the focus came from
//   the keyboard or the program, and for a text field also from a click;
//   a clicked button shows none until a key is used on it.
//
// The window's GUI (GuiLayer) calls, in its widget pass: beginPass, then for
// each visible widget inside its panel prepareUpdate before and finishUpdate
// after its update (or abandonUpdate when the update throws), then endPass.
class KeyboardFocus {
public:
    using WidgetList = std::vector<std::reference_wrapper<Widget>>;

    Widget* focused() const { return current; }

    // Gives the focus to the widget if it can take it (registered in
    // `widgets`, visible, enabled, with a keyboard role); false otherwise.
    bool request(Widget& widget, const WidgetList& widgets);

    // Acts on the key the GUI got in this frame (GuiInputQueue's press).
    void beginPass(const WidgetList& widgets, const GuiInputQueue::KeyPress& keyPress);
    void prepareUpdate(Widget& widget);
    // `controlMin` and `controlMax`: where the widget's control lies, in
    // window pixels; `takesInput`: whether it was updated enabled.
    void finishUpdate(Widget& widget, bool takesInput, const ImVec2& controlMin, const ImVec2& controlMax);
    void abandonUpdate(Widget& widget);
    // True when the focus or its look changed in this pass, so that the
    // next frame shows something new.
    bool endPass();

    // Whether the next frame must get no input events (see above).
    bool activationDue() const { return activationDueNextPass; }

    // Forgets the focus, as when the GUI goes away.
    void clear();

private:
    static bool canTakeFocus(const Widget& widget);
    // Moves the focus by one step through the focus order, forwards or backwards.
    void move(const WidgetList& widgets, bool backwards);
    void setFocus(Widget* widget, bool showRing);

    Widget* current = nullptr;
    bool ringShown = false;
    // The focus moved by keyboard or program since the last pass's end.
    bool movedByKeyboard = false;
    // The focused text field starts editing in the next pass / this pass.
    bool activationDueNextPass = false;
    bool activationDueThisPass = false;
    // Enter or Space pressed the focused button in this pass.
    bool pressDue = false;
    // Whatever changed in this pass that the next frame shows.
    bool changed = false;
    // The GUI's active item before the update under way.
    ImGuiID activeBeforeUpdate = 0;
    // The widget whose panel holds the GUI's active item, and that item.
    Widget* activeOwner = nullptr;
    ImGuiID activeOwnerItem = 0;
};

}  // namespace Vantor::internal
