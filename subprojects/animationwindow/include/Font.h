#pragma once

namespace Vantor {

// GUI font faces. The numbers are fixed, so that programs may store and
// compute with them.
enum class Font {
    default_font = 0,  // the GUI library's built-in font; needs no file
    arial = 1,
    arial_bold = 2,
    arial_italic = 3,
    arial_bold_italic = 4,
    courier = 5,
    courier_bold = 6,
    courier_italic = 7,
    courier_bold_italic = 8,
    times = 9,
    times_bold = 10,
    times_italic = 11,
    times_bold_italic = 12,
};

}  // namespace Vantor
