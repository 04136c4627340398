#pragma once

namespace Vantor {

// Where AnimationWindow::draw_text lays a text out, relative to the position
// it is given, in the window's layout units: the text's box starts `left`
// to the right of that position and `top` below it, and is `width` wide
// (the advance of its widest line, where a text after it would start) and
// `height` high (its lines, one font size each). The ink of a letter may
// reach a little past the box, as a slanted letter's does.
//
//     const Vantor::TextBounds bounds = window.measure_text(label, 18);
//     window.draw_text({centreX - bounds.left - bounds.width / 2, top}, label, Vantor::Color::black, 18);
struct TextBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

}  // namespace Vantor
