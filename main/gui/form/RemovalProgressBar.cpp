#include "gui/form/RemovalProgressBar.h"

#include <algorithm>
#include <cmath>

namespace gui {

namespace {

constexpr int CAPTION_HEIGHT = 26;
constexpr int BAR_HEIGHT = 14;
// The block that moves while nothing is measured: its width, and the
// seconds it takes from one end of the bar to the other.
constexpr int BLOCK_WIDTH = 60;
constexpr double SECONDS_ACROSS = 1.0;

const Vantor::Color BAR_BORDER{110, 110, 110, 255};
const Vantor::Color BAR_TRACK{225, 225, 225, 255};
const Vantor::Color BAR_FILL{40, 110, 200, 255};

}  // namespace

std::string RemovalProgressBar::caption(std::optional<int> percentWritten) {
    if (!percentWritten) {
        return "Removing pages\u2026";
    }
    return "Writing the output: " + std::to_string(std::clamp(*percentWritten, 0, 100)) + " %";
}

void RemovalProgressBar::draw(Vantor::AnimationWindow& window, Vantor::Point at, int width,
                              std::optional<int> percentWritten) const {
    window.draw_text(at, caption(percentWritten), Vantor::Color::black, 20, Vantor::Font::arial);
    const Vantor::Point bar{at.x, at.y + CAPTION_HEIGHT};
    window.draw_rectangle(bar, width, BAR_HEIGHT, BAR_TRACK, BAR_BORDER);
    const int inner = width - 2;
    if (percentWritten) {
        const int filled = inner * std::clamp(*percentWritten, 0, 100) / 100;
        if (filled > 0) {
            window.draw_rectangle({bar.x + 1, bar.y + 1}, filled, BAR_HEIGHT - 2, BAR_FILL);
        }
        return;
    }
    // To and fro: a triangle wave over the room the block has.
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    const double phase = std::fmod(seconds / SECONDS_ACROSS, 2.0);
    const double across = phase <= 1.0 ? phase : 2.0 - phase;
    const int room = std::max(inner - BLOCK_WIDTH, 0);
    const int left = bar.x + 1 + static_cast<int>(std::lround(across * room));
    window.draw_rectangle({left, bar.y + 1}, std::min(BLOCK_WIDTH, inner), BAR_HEIGHT - 2, BAR_FILL);
}

}  // namespace gui
