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
    // How often a frame is needed while nothing is measured, for the
    // block to move on.
    static constexpr double SECONDS_PER_STEP = 0.05;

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
