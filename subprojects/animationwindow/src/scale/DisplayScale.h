#pragma once

#include <optional>
#include <string_view>

struct SDL_Window;

namespace Vantor::internal {

// The smallest and largest display scales a window takes.
inline constexpr float MINIMUM_DISPLAY_SCALE = 0.5f;
inline constexpr float MAXIMUM_DISPLAY_SCALE = 8.0f;

// A scale rounded to the nearest quarter (1, 1.25, 1.5, 2, ...) and kept
// within the bounds above: finer steps only blur the picture.
float quarterStep(float scale);

// The scale of a resolution in dots per inch, 96 being 1, in quarter steps;
// none for a resolution that is not a positive number.
std::optional<float> scaleOfDpi(double dotsPerInch);

// A text naming a scale ("2", "1.5", "1,25"), as from an environment
// variable; none when it is no positive number.
std::optional<float> parseScale(std::string_view text);

// What the desktop says its scale is, for a window on `window`'s display
// (null: the main display): on X11 Xft.dpi of the resource database or
// GDK_SCALE, whichever is larger; on Windows the window's monitor DPI.
// Otherwise the display's DPI as SDL reports it; 1 when nothing tells.
float desktopScale(SDL_Window* window);

// The platform's own part of desktopScale; none when the platform says nothing.
std::optional<float> platformDesktopScale(SDL_Window* window);

}  // namespace Vantor::internal
