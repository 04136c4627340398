#pragma once

#include "AnimationWindow.h"

#include <chrono>
#include <optional>
#include <string>

namespace gui {

// What the window shows beside "Remove" while the removal runs: a line that
// says what it does and a bar that shows how far it is. The bar measures
// the writing of the output (the PDF library's writer reports it, 0 to
// 100 %); before that, while the input is read and its pages removed,
// nothing can be measured, and a block moves to and fro in the bar to show
// that the tool works.
class RemovalProgressBar {
public:
    // How often a frame is needed while the removal runs, for the block to
    // move on and the window to stay alive even where the writer reports
    // nothing for a while: 30 frames a second.
    static constexpr double SECONDS_PER_STEP = 1.0 / 30;

    // The removal began now.
    void restart() { began = Clock::now(); }
    // The line above the bar, for `percentWritten` (none: not writing yet).
    static std::string caption(std::optional<int> percentWritten);
    // Draws the line and the bar with its top-left corner at `at`, `width`
    // pixels wide.
    void draw(Vantor::AnimationWindow& window, Vantor::Point at, int width, std::optional<int> percentWritten) const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point began = Clock::now();
};

}  // namespace gui
