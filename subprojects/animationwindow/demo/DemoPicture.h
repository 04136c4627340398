#pragma once

#include <Image.h>

namespace demo {

// A 64 x 64 picture with a white "F" on a color gradient: lopsided enough to
// show at a glance how it was turned or mirrored.
Vantor::Image makeDemoPicture();

}  // namespace demo
