#include "scale/DisplayScale.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Vantor::internal {

namespace {

// The resolution at which a display shows everything at its own size.
constexpr double UNSCALED_DPI = 96.0;

}  // namespace

float quarterStep(float scale) {
    const float rounded = std::round(scale * 4.0f) / 4.0f;
    return std::clamp(rounded, MINIMUM_DISPLAY_SCALE, MAXIMUM_DISPLAY_SCALE);
}

std::optional<float> scaleOfDpi(double dotsPerInch) {
    if (!(dotsPerInch > 0.0) || !std::isfinite(dotsPerInch)) {
        return std::nullopt;
    }
    return quarterStep(static_cast<float>(dotsPerInch / UNSCALED_DPI));
}

std::optional<float> parseScale(std::string_view text) {
    std::string number(text);
    // A decimal comma, as people in many countries write it.
    std::replace(number.begin(), number.end(), ',', '.');
    const char* start = number.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    while (end != nullptr && *end == ' ') {
        ++end;
    }
    if (end == start || end == nullptr || *end != '\0' || !(value > 0.0) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return quarterStep(static_cast<float>(value));
}

float desktopScale(SDL_Window* window) {
    if (const std::optional<float> platform = platformDesktopScale(window)) {
        return *platform;
    }
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    float diagonal = 0.0f;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) == 0) {
        // Displays whose size is misreported claim absurd resolutions;
        // anything below the unscaled one counts as unscaled.
        if (const std::optional<float> scale = scaleOfDpi(horizontal)) {
            return std::max(*scale, 1.0f);
        }
    }
    return 1.0f;
}

}  // namespace Vantor::internal
