/*
 * Turns a text such as "1,5" into a window scale of 1.5, and one it cannot use into DESKTOP_SCALE,
 * so callers have no error to handle.
 */
#include "gui/DisplayScaleSetting.h"

#include "AnimationWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gui {

namespace {

constexpr float SMALLEST_SCALE = 0.5f;
constexpr float LARGEST_SCALE = 8.0f;

}  // namespace

float displayScaleSetting(std::string_view text) {
    std::string number(text);
    // A decimal comma, as many people write it.
    std::replace(number.begin(), number.end(), ',', '.');
    const auto first = number.find_first_not_of(" \t");
    const auto last = number.find_last_not_of(" \t");
    if (first == std::string::npos) {
        return Vantor::AnimationWindow::DESKTOP_SCALE;
    }
    float scale = 0.0f;
    const char* begin = number.data() + first;
    const char* end = number.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, scale);
    // The number must fill the whole trimmed text: "150%" stops at the percent sign and is
    // refused. from_chars also reads "nan", which neither range comparison would catch; 0.5 and 8
    // themselves pass.
    if (error != std::errc() || stop != end || !std::isfinite(scale) || scale < SMALLEST_SCALE ||
        scale > LARGEST_SCALE) {
        return Vantor::AnimationWindow::DESKTOP_SCALE;
    }
    return scale;
}

float displayScaleFromEnvironment() {
    const char* text = std::getenv(DISPLAY_SCALE_VARIABLE);
    return text != nullptr ? displayScaleSetting(text) : Vantor::AnimationWindow::DESKTOP_SCALE;
}

}  // namespace gui
