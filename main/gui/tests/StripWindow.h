#pragma once

// The tool's window opened in the test's own process, run frame by frame as
// the tool's main loop runs it, with what the strip's tests do to it: type
// into its fields with real keys, move the real pointer, wait for the row
// they expect and read the screen back.

#include "gui/DrubbWindow.h"
#include "preview/tests/PreviewTestSupport.h"
#include "tests/support/StripScreen.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolScreen.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace strip_window {

using namespace std::chrono_literals;
using Kind = gui::StripSlot::Kind;

constexpr tool::ScreenPoint WINDOW_CORNER{50, 50};

std::uint32_t rgbOf(previewtest::Rgb colour);

// Page n of the colour documents is filled with colourOfPage(n + offset).
std::function<std::uint32_t(int)> colouredFrom(int offset);

// The previews rendered by the tool's render worker, as the tool has them.
preview::PreviewOptions toolAsWorker();

// The row as text: "4k 5 6 7 8 9k" (k for kept, "...N" for a gap of N).
std::string describe(const gui::StripLayout& layout);

class StripWindow {
public:
    explicit StripWindow(preview::PreviewOptions options = toolAsWorker()) : window(std::move(options)) {}

    gui::DrubbWindow window;

    // One frame of the tool, as its main loop runs it.
    void frame();
    void frames(int count);
    // Runs frames until `done`; false when `limit` passed first.
    bool framesUntil(const std::function<bool()>& done, std::chrono::seconds limit = 60s);

    const gui::StripLayout& layout() const { return window.removalStrip().shownLayout(); }
    gui::RemovalStrip::Picture pictureOf(int page) const { return window.removalStrip().pictureOf(page); }
    strip_screen::WindowShot shot() const {
        return strip_screen::WindowShot(WINDOW_CORNER, window.width(), window.height());
    }

    // The row is `expected`, and every page of it has its picture, or has
    // none for good when it is one of `emptyPages`.
    bool rowIs(const std::string& expected, const std::vector<int>& emptyPages = {}) const;

    // Frames until the row is `expected` with its pictures in; then until
    // the screen shows each page in colourOf(page), framed as removed or
    // kept, with its number, and each of `emptyPages` as an empty page.
    void expectRowOnScreen(const std::string& expected, const std::function<std::uint32_t(int)>& colourOf,
                           const std::vector<int>& emptyPages = {});

    // Clicks into a page field and replaces its number: the old one deleted,
    // the new one typed, with keys held across frames as people type, or as
    // `xdotool key` sends them, every press and release back to back. Runs
    // frames until the window has taken the whole number.
    void replaceNumber(tool::ScreenPoint field, const std::string& number, tool::Keying keying);

private:
    void typeNumber(tool::ScreenPoint field, const std::string& number, tool::Keying keying);

public:
    void movePointerTo(int windowX, int windowY);

    // Frames run so far.
    long framesShown = 0;
};

}  // namespace strip_window
