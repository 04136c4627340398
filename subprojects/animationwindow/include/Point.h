#pragma once

namespace Vantor {

// A position in window pixels; origin at the top-left corner of the drawing
// area, y grows downwards.
struct Point {
    int x = 0;
    int y = 0;
};

}  // namespace Vantor
