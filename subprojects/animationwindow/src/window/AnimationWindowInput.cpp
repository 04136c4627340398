// The window's input calls, answered by its input part (input/InputState.h).
#include "AnimationWindow.h"

#include "input/InputState.h"

namespace Vantor {

bool AnimationWindow::is_key_down(KeyboardKey key) const {
    return input->isKeyDown(key);
}

// The answer changes when FrameLoop::pumpEvents feeds events to the input part, which next_frame
// does after presenting the frame. Each event comes here before the GUI gets it, so keys typed
// into a text field reach this part too; text_field_has_keyboard helps to tell the two uses apart.
bool AnimationWindow::was_key_pressed(KeyboardKey key) const {
    return input->wasKeyPressed(key);
}

bool AnimationWindow::was_key_released(KeyboardKey key) const {
    return input->wasKeyReleased(key);
}

Point AnimationWindow::get_mouse_coordinates() const {
    return input->mouseCoordinates();
}

bool AnimationWindow::is_mouse_in_window() const {
    return input->isMouseInWindow();
}

bool AnimationWindow::is_left_mouse_button_down() const {
    return input->isLeftMouseButtonDown();
}

bool AnimationWindow::is_right_mouse_button_down() const {
    return input->isRightMouseButtonDown();
}

// FrameLoop::showFrame forgets the old wheel movement just before it pumps new events, so read
// this before calling next_frame again.
float AnimationWindow::get_delta_mouse_wheel() const {
    return input->deltaMouseWheel();
}

bool AnimationWindow::was_left_mouse_button_pressed() const {
    return input->wasLeftMouseButtonPressed();
}

bool AnimationWindow::was_left_mouse_button_released() const {
    return input->wasLeftMouseButtonReleased();
}

bool AnimationWindow::was_right_mouse_button_pressed() const {
    return input->wasRightMouseButtonPressed();
}

bool AnimationWindow::was_right_mouse_button_released() const {
    return input->wasRightMouseButtonReleased();
}

// The reference leads into the input part, whose contents may change with the next event pump:
// copy what must outlast the frame.
const std::vector<InputEvent>& AnimationWindow::get_input_events() const {
    return input->events();
}

const std::vector<std::string>& AnimationWindow::get_dropped_files() const {
    return input->droppedFiles();
}

}  // namespace Vantor
