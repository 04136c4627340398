#pragma once

#include "Color.h"
#include "Point.h"
#include "Widget.h"
#include "WidgetColors.h"

#include <cstdint>
#include <string>

namespace Vantor {

// A multi-line text field that fills its panel's row. The GUI edits a
// fixed-size buffer in place; every frame in which the buffer changed
// (typing, deleting, pasting, cutting, a line break) runs the callback, in
// that same frame, following the one-callback-per-frame rule of Widget.
//
// Enter adds a line break, Tab four spaces; typed characters above code 128
// are dropped; at most TEXT_INPUT_CHARACTER_LIMIT - 1 characters fit. The
// field takes the typed text while it has the keyboard focus: clicked into,
// reached with Ctrl+Tab, or given it by AnimationWindow::focus; reached by
// the keyboard, its cursor goes to the end of the text (or back to where it
// was, when it was the field edited last).
class TextInput : public Widget {
public:
    // The colors every field starts with: light gray text on dark gray in
    // every state, without a border.
    static constexpr WidgetColors DEFAULT_COLORS{.background = Color(50, 50, 50, 255),
                                                 .hovered = Color(50, 50, 50, 255),
                                                 .active = Color(50, 50, 50, 255),
                                                 .text = Color(175, 175, 175, 255),
                                                 .border = Color(0, 0, 0, 0)};

    TextInput(Point position, std::uint32_t width, std::uint32_t height, std::string initialText);

    // The text up to the first zero character.
    std::string getText() const;
    // Replaces the text without running the callback; the next update does
    // not count it as a change. A text of the full buffer length or more is
    // cut to the buffer length, and the next update cuts its last character
    // to make room for the terminator, which does count as a change.
    void setText(std::string newText);
    // Shows from the next widget pass on.
    void setColors(const WidgetColors& newColors);
    const WidgetColors& getColors() const;

    void update(ImGuiContext* context, bool& eventFired) override;

private:
    // Sets both buffers from source, padded with zeros or cut to the limit.
    void fill(const std::string& source);
    // Emits the edit box with the field's colors in force.
    void emitControl();

    // Always exactly TEXT_INPUT_CHARACTER_LIMIT characters; the GUI writes
    // into its storage, so it is never reallocated after construction.
    std::string text;
    // text as of the last update, construction or setText.
    std::string previousText;
    WidgetColors colors = DEFAULT_COLORS;
    // The GUI identity of the edit box, "##" + name.
    const std::string controlId;
    // setText replaced the buffer since the last update: an edit in progress
    // must take the new text over instead of writing its own copy back.
    bool replacedSinceUpdate = false;
};

}  // namespace Vantor
