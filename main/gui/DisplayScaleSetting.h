#pragma once

#include <string_view>

namespace gui {

// The environment variable that sets the window's display scale, for a
// display that misreports its own: a number such as 1, 1.5 or 2 (150% is
// 1.5), rounded to quarters by the window.
inline constexpr const char* DISPLAY_SCALE_VARIABLE = "PAGE_REMOVAL_SCALE";

// The scale a text of that variable asks for, from 0.5 to 8; the desktop's
// own scale (AnimationWindow::DESKTOP_SCALE) when the text is empty or no
// such number.
float displayScaleSetting(std::string_view text);

// The scale the tool's window opens with: the variable's, if it is set.
float displayScaleFromEnvironment();

}  // namespace gui
