#pragma once

// A user's pointer and keyboard on the X desktop of a GUI test, by xdotool.

#include <string>

namespace desktop {

// Moves the pointer to a point of the screen and clicks the left button.
void clickAt(int x, int y);

// Types UTF-8 text into the focused GTK window. xdotool types a letter outside
// its keymap by remapping a spare key, which GTK may read with the old
// mapping when it is busy (and upper-case ones come out in lower case);
// such letters go through GTK's own Unicode entry instead: ctrl+shift+u, the
// code point in hex, space.
void typeIntoGtk(const std::string& text);

}  // namespace desktop
