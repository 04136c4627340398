#include "Widget.h"

#include "widgets/WidgetCounter.h"

#include <utility>

namespace Vantor {

Widget::Widget(Point position, std::uint32_t width, std::uint32_t height)
    : position(position), width(width), height(height), name("widget_" + std::to_string(internal::nextWidgetID)) {
    ++internal::nextWidgetID;
}

void Widget::setCallback(std::function<void()> newCallback) {
    callback = std::move(newCallback);
}

void Widget::fire() {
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

}  // namespace Vantor
