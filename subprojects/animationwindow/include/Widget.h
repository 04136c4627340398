#pragma once

#include "Point.h"

#include <cstdint>
#include <functional>
#include <string>

struct ImGuiContext;

namespace Vantor {

class AnimationWindow;

namespace internal {
class GuiLayer;
class KeyboardFocus;
}  // namespace internal

// Base of the retained GUI controls. A widget is owned by its creator and
// registered with a window by reference (AnimationWindow::add); from then on
// the window's widget pass updates it once per frame, inside a GUI panel of
// its own named after the widget, while it is visible.
//
// Firing rule: the window hands one eventFired flag to every update of a
// pass. A widget that sees its event fires only when the flag is still
// false, and then sets it; so at most one callback runs per frame and the
// widget registered first wins. A lost event is dropped, never delivered later.
//
// Enabled and disabled: a disabled widget is drawn greyed out, takes no
// input and never fires. What the user does to it meanwhile (clicks, typed
// text) is dropped: enabled again, it reacts only to input made after it
// shows as enabled.
//
// Keyboard focus: buttons and text fields take part in the window's focus
// order, which is the order of registration (AnimationWindow::focus).
class Widget {
public:
    Widget(Point position, std::uint32_t width, std::uint32_t height);
    virtual ~Widget() = default;

    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Replaces the callback; an empty function removes it.
    void setCallback(std::function<void()> callback);
    // Runs the callback if one is set.
    void fire();
    // Takes effect at the next widget pass.
    void setVisible(bool visible);
    std::uint32_t getWidth() const;
    std::uint32_t getHeight() const;
    void setSize(std::uint32_t width, std::uint32_t height);

    // Whether the user can use the widget; every widget starts enabled.
    // Takes effect at the next widget pass. A disabled widget loses the
    // keyboard focus and is skipped by keyboard navigation.
    //
    //     removeButton.setEnabled(false);  // while the removal runs
    void setEnabled(bool enabled);
    bool isEnabled() const;

    // A hint that the window shows next to the pointer once it has rested
    // on the widget for half a second (also while the widget is disabled),
    // such as the keyboard shortcut that does the same. Empty (the default):
    // no hint.
    void setTooltip(std::string text);
    const std::string& getTooltip() const;

    // Emits the widget's one GUI control into the open panel and fires on
    // the user's action, following the firing rule above.
    virtual void update(ImGuiContext* context, bool& eventFired) = 0;

protected:
    // How a widget takes part in keyboard focus, chosen by its constructor.
    enum class KeyboardRole {
        // Not in the focus order (the default).
        none,
        // Enter and Space press it while it has the focus; Tab and Shift+Tab
        // move on, like Ctrl+Tab and Ctrl+Shift+Tab.
        button,
        // Takes the typed text while it has the focus; Tab and Enter are
        // typed into it, Ctrl+Tab and Ctrl+Shift+Tab move on.
        textField,
    };
    void setKeyboardRole(KeyboardRole role);

    // Inside update: whether the user pressed Enter or Space while this
    // widget (a button) had the keyboard focus, in this frame.
    bool isPressedByKeyboard() const;
    // Inside update: whether the keyboard focus has just come to this
    // widget (a text field), whose control is to take the typed text from
    // this frame on.
    bool isKeyboardFocusRequested() const;

    std::function<void()> callback;
    Point position;
    std::uint32_t width;
    std::uint32_t height;
    bool visible = true;
    std::string name;

    // The window's widget pass reads position, size, visibility and name.
    friend class internal::GuiLayer;
    friend class internal::KeyboardFocus;

private:
    bool enabled = true;
    std::string tooltip;
    KeyboardRole keyboardRole = KeyboardRole::none;
    // Set by the window for one update.
    bool pressedByKeyboard = false;
    bool keyboardFocusRequested = false;
    // Whether the GUI shows the widget enabled: after setEnabled(true) only
    // once the GUI has been given every input event received until then.
    bool shownEnabled = true;
    bool enablingAwaitsInput = false;
    std::uint64_t enabledAfterInputEvent = 0;
};

}  // namespace Vantor
