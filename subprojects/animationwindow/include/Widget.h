#pragma once

#include "Point.h"

#include <cstdint>
#include <functional>
#include <string>

struct ImGuiContext;

namespace Vantor {

class AnimationWindow;

// Base of the retained GUI controls. A widget is owned by its creator and
// registered with a window by reference (AnimationWindow::add); from then on
// the window's widget pass updates it once per frame, inside a GUI panel of
// its own named after the widget, while it is visible.
//
// Firing rule: the window hands one eventFired flag to every update of a
// pass. A widget that sees its event fires only when the flag is still
// false, and then sets it; so at most one callback runs per frame and the
// widget registered first wins. A lost event is dropped, never delivered later.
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

    // Emits the widget's one GUI control into the open panel and fires on
    // the user's action, following the firing rule above.
    virtual void update(ImGuiContext* context, bool& eventFired) = 0;

protected:
    std::function<void()> callback;
    Point position;
    std::uint32_t width;
    std::uint32_t height;
    bool visible = true;
    std::string name;

    // The window's widget pass reads position, size, visibility and name.
    friend class AnimationWindow;
};

}  // namespace Vantor
