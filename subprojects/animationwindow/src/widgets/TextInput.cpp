#include "TextInput.h"

#include "widgets/TextEditBox.h"
#include "widgets/TextInputLimit.h"

#include <imgui.h>

#include <algorithm>
#include <utility>

namespace Vantor {

using internal::TEXT_INPUT_CHARACTER_LIMIT;

TextInput::TextInput(Point position, std::uint32_t width, std::uint32_t height, std::string initialText)
    : Widget(position, width, height), controlId("##" + name) {
    setKeyboardRole(KeyboardRole::textField);
    // Both buffers get their full length once; from then on every write
    // reuses their storage.
    text.reserve(TEXT_INPUT_CHARACTER_LIMIT);
    previousText.reserve(TEXT_INPUT_CHARACTER_LIMIT);
    fill(initialText);
}

void TextInput::fill(const std::string& source) {
    const std::size_t kept = std::min<std::size_t>(source.size(), TEXT_INPUT_CHARACTER_LIMIT);
    text.assign(source, 0, kept);
    text.resize(TEXT_INPUT_CHARACTER_LIMIT, '\0');
    previousText.assign(source, 0, kept);
    previousText.resize(TEXT_INPUT_CHARACTER_LIMIT, '\0');
}

std::string TextInput::getText() const {
    return text.substr(0, text.find('\0'));
}

void TextInput::setText(std::string newText) {
    fill(newText);
    replacedSinceUpdate = true;
}

void TextInput::setColors(const WidgetColors& newColors) {
    colors = newColors;
}

const WidgetColors& TextInput::getColors() const {
    return colors;
}

void TextInput::emitControl() {
    internal::editTextBox(controlId.c_str(), text.data(), TEXT_INPUT_CHARACTER_LIMIT, colors, replacedSinceUpdate,
                          isKeyboardFocusRequested());
}

// The window's context is the current GUI context during its widget pass.
void TextInput::update(ImGuiContext* /*context*/, bool& eventFired) {
    // A text that fills the whole buffer has no terminator inside it; the
    // edit box needs one, and takes the last position for it.
    text[TEXT_INPUT_CHARACTER_LIMIT - 1] = '\0';
    emitControl();
    replacedSinceUpdate = false;

    // The whole buffer counts, left-overs behind the terminator included.
    const bool changed = text != previousText;
    // Taken before the callback, in every update: a change lost to an
    // earlier widget's callback is never reported later, and one whose
    // callback throws is not reported again in every following frame.
    std::copy(text.begin(), text.end(), previousText.begin());
    if (changed && !eventFired) {
        fire();
        eventFired = true;
    }
}

}  // namespace Vantor
