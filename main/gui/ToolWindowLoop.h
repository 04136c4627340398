#pragma once

// The tool's window and its frame loop: a frame is drawn when there is
// something new to show (input, a page's picture, the page count, the
// removal's progress, the text cursor's blink), and shown at once instead of
// at the display's next refresh; between frames the loop waits without
// using the processor (AnimationWindow::wait_for_input), so that the window
// costs nothing at rest.

#include "gui/DrubbWindow.h"
#include "preview/client/PagePreviews.h"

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
    // Waits until there is something new to show.
    void waitForNextFrame();

private:
    DrubbWindow toolWindow;
};

}  // namespace gui
