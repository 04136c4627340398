#pragma once

#include "Color.h"
#include "Point.h"
#include "Widget.h"

#include <cstdint>
#include <string>

namespace Vantor {

// A push button that fills its panel's row and shows its label centred.
// A click runs the callback in the frame of the click, following the
// one-callback-per-frame rule of Widget.
class Button : public Widget {
public:
    Button(Point position, std::uint32_t width, std::uint32_t height, std::string label);

    // Shows from the next widget pass on.
    void setLabel(std::string newLabel);

    void update(ImGuiContext* context, bool& eventFired) override;

private:
    // Emits the button with its colors in force; true when it was clicked.
    bool emitControl() const;

    std::string label;
    const Color textColor{175, 175, 175, 255};
    const Color normalColor{50, 50, 50, 255};
    const Color hoverColor{40, 40, 40, 255};
    const Color activeColor{35, 35, 35, 255};
    const Color borderColor{35, 35, 35, 255};
    // The GUI identity of the control, "##" + name: fixed for the button's
    // life, so a new label neither changes it nor gets parsed for "##".
    const std::string controlId;
};

}  // namespace Vantor
