#pragma once

#include "Color.h"

namespace Vantor {

// The colors of a button or a text field (Button::setColors,
// TextInput::setColors), so that a program can make its fields look unlike
// its buttons:
//
//     field.setColors({.background = Color::white, .hovered = Color::white, .active = Color::white,
//                      .text = Color::black, .border = Color(120, 120, 120, 255)});
struct WidgetColors {
    // The control's background at rest, under the pointer, and while it is
    // pressed (a button) or edited (a text field).
    Color background;
    Color hovered;
    Color active;
    // The label or the typed text, and a text field's cursor.
    Color text;
    // A one-pixel frame around the control; a fully transparent border
    // draws none.
    Color border;
};

}  // namespace Vantor
