// The window's own calls: its making and releasing, the frame loop, the
// display's scale, waiting and dialogs, answered by its frame loop
// (window/FrameLoop.h). The other calls are answered by the part of their
// concern, in the AnimationWindow*.cpp files beside this one.
#include "AnimationWindow.h"

#include "drawing/Canvas.h"
#include "input/InputState.h"
#include "scale/DisplayScale.h"
#include "widgets/GuiLayer.h"
#include "window/Dialogs.h"
#include "window/FrameLoop.h"
#include "window/SleepDuration.h"

#include <thread>

namespace Vantor {

AnimationWindow::AnimationWindow(int x, int y, int width, int height, const std::string& title)
    : AnimationWindow(x, y, width, height, title, 1.0f) {}

AnimationWindow::AnimationWindow(int x, int y, int width, int height, const std::string& title, float displayScale)
    : input(std::make_unique<internal::InputState>()),
      gui(std::make_unique<internal::GuiLayer>()),
      drawing(std::make_unique<internal::Canvas>(*gui)),
      frames(std::make_unique<internal::FrameLoop>(*input, *gui, *drawing)) {
    frames->open(x, y, width, height, title, displayScale);
}

// The frame loop goes first, releasing the window while the other parts
// are still there.
AnimationWindow::~AnimationWindow() = default;

void AnimationWindow::next_frame() {
    frames->nextFrame();
}

bool AnimationWindow::should_close() const {
    return frames->shouldClose();
}

void AnimationWindow::close() {
    frames->close();
}

void AnimationWindow::keep_previous_frame(bool keep) {
    frames->keepPreviousFrame(keep);
}

void AnimationWindow::set_vsync(bool waitForRefresh) {
    frames->setVsync(waitForRefresh);
}

Point AnimationWindow::getWindowDimensions() const {
    return frames->size();
}

int AnimationWindow::width() const {
    return frames->size().x;
}

int AnimationWindow::height() const {
    return frames->size().y;
}

void AnimationWindow::set_window_size(int width, int height) {
    frames->setWindowSize(width, height);
}

void AnimationWindow::setBackgroundColor(Color color) {
    frames->setBackgroundColor(color);
}

void AnimationWindow::destroy() {
    frames->destroy();
}

float AnimationWindow::desktop_display_scale() {
    return internal::desktopScale(nullptr);
}

float AnimationWindow::display_scale() const {
    return frames->displayScale();
}

void AnimationWindow::set_display_scale(float scale) {
    frames->setDisplayScale(scale);
}

bool AnimationWindow::wait_for_input(double maxSeconds) {
    return frames->waitForInput(maxSeconds);
}

void AnimationWindow::wake_up() {
    frames->wakeUp();
}

bool AnimationWindow::has_pending_input() const {
    return frames->hasPendingInput();
}

void AnimationWindow::wait_for_close() {
    frames->waitForClose();
}

void AnimationWindow::wait_for(double seconds) {
    std::this_thread::sleep_for(internal::sleepDuration(seconds));
}

void AnimationWindow::show_info_dialog(const std::string& message) const {
    internal::showInfoDialog(frames->sdlWindow(), message);
}

void AnimationWindow::show_error_dialog(const std::string& message) const {
    internal::showErrorDialog(frames->sdlWindow(), message);
}

}  // namespace Vantor
