#pragma once

// The tool's window and its frame loop: frames shown at once instead of at
// the display's next refresh, and paced by FramePacer, which a finished page
// picture wakes; so that a thumbnail shows as soon as it is there, not up to
// two refreshes later.

#include "gui/DrubbWindow.h"
#include "gui/FramePacer.h"
#include "preview/PagePreviews.h"

namespace gui {

class ToolWindowLoop {
public:
    // Throws as DrubbWindow does. The previews' onFinished is the loop's.
    explicit ToolWindowLoop(preview::PreviewOptions previewOptions = preview::PreviewOptions());
    ToolWindowLoop(const ToolWindowLoop&) = delete;
    ToolWindowLoop& operator=(const ToolWindowLoop&) = delete;

    DrubbWindow& window() { return toolWindow; }

    // Draws and shows one frame.
    void showFrame();
    // Waits until the next frame is due, or something arrived to show.
    void waitForNextFrame();

private:
    // Before the window, whose previews' thread wakes it, and so after it
    // when they go.
    FramePacer pacer;
    DrubbWindow toolWindow;
};

}  // namespace gui
