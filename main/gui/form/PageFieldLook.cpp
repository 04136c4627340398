#include "gui/form/PageFieldLook.h"

namespace gui {

namespace {

constexpr std::uint32_t LABEL_FONT_SIZE = 13;
// From the label's top to the field's: the label's letters end a few pixels
// above the field, and clear of the row of "Output file" above.
constexpr int LABEL_RISE = 17;
constexpr Vantor::Color LABEL_COLOR(96, 96, 96, 255);

}  // namespace

void markPageField(Vantor::TextInput& field, bool asTyped) {
    field.setColors(asTyped ? Vantor::TextInput::DEFAULT_COLORS : MARKED_PAGE_FIELD_COLORS);
}

void drawPageFieldLabels(Vantor::AnimationWindow& window, Vantor::Point firstField, Vantor::Point lastField) {
    window.draw_text({firstField.x, firstField.y - LABEL_RISE}, messages::FIRST_PAGE_LABEL, LABEL_COLOR,
                     LABEL_FONT_SIZE, Vantor::Font::arial);
    window.draw_text({lastField.x, lastField.y - LABEL_RISE}, messages::LAST_PAGE_LABEL, LABEL_COLOR,
                     LABEL_FONT_SIZE, Vantor::Font::arial);
}

}  // namespace gui
