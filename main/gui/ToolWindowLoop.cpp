#include "gui/ToolWindowLoop.h"

#include <chrono>
#include <utility>

namespace gui {

namespace {

// How often the loop looks for the page count while it is read: nothing
// wakes it when the count is there.
constexpr auto PAGE_COUNT_LOOK = std::chrono::milliseconds(1);

preview::PreviewOptions wakingOnFinished(preview::PreviewOptions options, FramePacer& pacer) {
    options.onFinished = [&pacer] { pacer.wake(); };
    return options;
}

}  // namespace

ToolWindowLoop::ToolWindowLoop(preview::PreviewOptions previewOptions)
    : toolWindow(wakingOnFinished(std::move(previewOptions), pacer)) {
    toolWindow.set_vsync(false);
}

void ToolWindowLoop::showFrame() {
    pacer.frameBegins();
    toolWindow.prepareFrame();
    toolWindow.next_frame();
}

void ToolWindowLoop::waitForNextFrame() {
    if (toolWindow.readingPageCount()) {
        pacer.waitForNextFrame([this] { return toolWindow.pageCountArrived(); }, PAGE_COUNT_LOOK);
    } else {
        pacer.waitForNextFrame();
    }
}

}  // namespace gui
