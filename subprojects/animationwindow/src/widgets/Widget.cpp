/*
 * Stores the state that the window's widget pass reads each frame. The setters only record values,
 * so a change shows once that pass next runs.
 */
#include "Widget.h"

#include "widgets/WidgetCounter.h"

#include <utility>

namespace Vantor {

// The name is built before the body advances the counter: the first widget is widget_0, the next
// widget_1. Distinct names keep their GUI panels apart.
Widget::Widget(Point position, std::uint32_t width, std::uint32_t height)
    : position(position), width(width), height(height), name("widget_" + std::to_string(internal::nextWidgetID)) {
    ++internal::nextWidgetID;
}

void Widget::setCallback(std::function<void()> newCallback) {
    callback = std::move(newCallback);
}

void Widget::fire() {
    // Calling an empty std::function would throw, so a widget without a callback does nothing.
    if (callback) {
        callback();
    }
}

void Widget::setVisible(bool isVisible) {
    visible = isVisible;
}

std::uint32_t Widget::getWidth() const {
    return width;
}

std::uint32_t Widget::getHeight() const {
    return height;
}

void Widget::setSize(std::uint32_t newWidth, std::uint32_t newHeight) {
    width = newWidth;
    height = newHeight;
}

// Disabling takes hold in the next widget pass; enabling also waits until input received earlier
// has been handed over.
void Widget::setEnabled(bool isEnabled) {
    enabled = isEnabled;
}

bool Widget::isEnabled() const {
    return enabled;
}

void Widget::setTooltip(std::string text) {
    tooltip = std::move(text);
}

const std::string& Widget::getTooltip() const {
    return tooltip;
}

void Widget::setKeyboardRole(KeyboardRole role) {
    keyboardRole = role;
}

bool Widget::isPressedByKeyboard() const {
    return pressedByKeyboard;
}

bool Widget::isKeyboardFocusRequested() const {
    return keyboardFocusRequested;
}

}  // namespace Vantor
