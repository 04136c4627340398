#pragma once

#include "Color.h"
#include "Point.h"
#include "Widget.h"
#include "WidgetColors.h"

#include <cstdint>
#include <string>

namespace Vantor {

// A push button that fills its panel's row and shows its label centred.
// A click runs the callback in the frame of the click, following the
// one-callback-per-frame rule of Widget. While the button has the keyboard
// focus, Enter or Space presses it the same way.
class Button : public Widget {
public:
    // The colors every button starts with: light gray text on dark gray,
    // darker under the pointer and while pressed, with a dark border.
    static constexpr WidgetColors DEFAULT_COLORS{.background = Color(50, 50, 50, 255),
                                                 .hovered = Color(40, 40, 40, 255),
                                                 .active = Color(35, 35, 35, 255),
                                                 .text = Color(175, 175, 175, 255),
                                                 .border = Color(35, 35, 35, 255)};

    Button(Point position, std::uint32_t width, std::uint32_t height, std::string label);

    // Shows from the next widget pass on.
    void setLabel(std::string newLabel);
    // Shows from the next widget pass on.
    void setColors(const WidgetColors& newColors);
    const WidgetColors& getColors() const;

    void update(ImGuiContext* context, bool& eventFired) override;

private:
    // Emits the button with its colors in force; true when it was clicked.
    bool emitControl() const;

    std::string label;
    WidgetColors colors = DEFAULT_COLORS;
    // The GUI identity of the control, "##" + name: fixed for the button's
    // life, so a new label neither changes it nor gets parsed for "##".
    const std::string controlId;
};

}  // namespace Vantor
