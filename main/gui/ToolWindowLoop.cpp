#include "gui/ToolWindowLoop.h"

#include <utility>

namespace gui {

namespace {

// A finished picture wakes the window's wait. The render worker's client
// calls it only once the window is built (it renders nothing before the
// window asks for pages) and no more once the strip, the window's last
// member, is gone.
preview::PreviewOptions wakingOnFinished(preview::PreviewOptions options, ToolWindowLoop& loop) {
    options.onFinished = [&loop] { loop.window().wake_up(); };
    return options;
}

}  // namespace

ToolWindowLoop::ToolWindowLoop(preview::PreviewOptions previewOptions)
    : toolWindow(wakingOnFinished(std::move(previewOptions), *this)) {
    toolWindow.set_vsync(false);
}

void ToolWindowLoop::showFrame() {
    toolWindow.prepareFrame();
    toolWindow.next_frame();
}

void ToolWindowLoop::waitForNextFrame() {
    toolWindow.wait_for_input(toolWindow.secondsUntilRedraw());
}

}  // namespace gui
