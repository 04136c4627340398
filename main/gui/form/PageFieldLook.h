#pragma once

#include "AnimationWindow.h"
#include "TextInput.h"
#include "WidgetColors.h"
#include "messages/WindowMessages.h"

namespace gui {

// How the two page fields show what "Remove" makes of them: a field whose
// text is not exactly a page number (PageNumber.h) is marked with an amber
// frame and text, and the line beside "Remove" gets a note on it; the
// number in force stays the last one read, as before.

// The colors of a marked field; an unmarked one has TextInput's own.
inline constexpr Vantor::WidgetColors MARKED_PAGE_FIELD_COLORS{.background = Vantor::Color(72, 52, 26, 255),
                                                               .hovered = Vantor::Color(72, 52, 26, 255),
                                                               .active = Vantor::Color(72, 52, 26, 255),
                                                               .text = Vantor::Color(255, 196, 96, 255),
                                                               .border = Vantor::Color(255, 160, 0, 255)};

// Marks the field, or takes the mark away (`asTyped`: its text is exactly a
// page number), after its text changed.
void markPageField(Vantor::TextInput& field, bool asTyped);

// "First page" and "Last page" in small grey letters just above the fields
// at `firstField` and `lastField` (their top-left corners), in the gap that
// the rows of the buttons leave.
void drawPageFieldLabels(Vantor::AnimationWindow& window, Vantor::Point firstField, Vantor::Point lastField);

}  // namespace gui
