// The window's widgets, panels and keyboard focus, kept by its GUI part
// (widgets/GuiLayer.h).
#include "AnimationWindow.h"

#include "widgets/GuiLayer.h"

namespace Vantor {

// The GUI keeps a reference, so the widget must outlive its use by the window. Nothing filters
// duplicates: a visible widget added twice is updated twice per frame.
void AnimationWindow::add(Widget& widget) {
    gui->add(widget);
}

// Needs its endNuklearDraw before next_frame, whose widget pass opens and closes panels of its
// own.
void AnimationWindow::startNuklearDraw(Point position, std::string name, std::uint32_t width, std::uint32_t height) {
    gui->openPanel(position, name, width, height, internal::GuiLayer::PanelInput::taken);
}

void AnimationWindow::endNuklearDraw() {
    gui->closePanel();
}

bool AnimationWindow::focus(Widget& widget) {
    return gui->focus(widget);
}

Widget* AnimationWindow::get_focused_widget() const {
    return gui->focused();
}

bool AnimationWindow::text_field_has_keyboard() const {
    return gui->textFieldHasKeyboard();
}

void AnimationWindow::clear_focus() {
    gui->clearFocus();
}

}  // namespace Vantor
