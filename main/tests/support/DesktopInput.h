#pragma once

// A user's pointer and keyboard on the X desktop of a GUI test, by xdotool.

#include <string>
#include <vector>

namespace desktop {

// Moves the pointer to a point of the screen and clicks the left button.
void clickAt(int x, int y);

// Types UTF-8 text into the focused GTK window. xdotool types a letter outside
// its keymap by remapping a spare key, which GTK may read with the old
// mapping when it is busy (and upper-case ones come out in lower case);
// such letters go through GTK's own Unicode entry instead: ctrl+shift+u, the
// code point in hex, space.
void typeIntoGtk(const std::string& text);

// Puts UTF-8 text into a field of a GTK window as a paste (Ctrl+V) from the
// clipboard, which this test owns and serves until the window has taken the
// text: one key, whatever the letters, where typing them one by one can lose
// one on a busy machine. `keysBefore` (xdotool key names) go to the window
// first, in the same xdotool call: those that bring up the field or select
// what it holds. False when the window asked for no text within 10 s.
bool pasteIntoGtk(const std::string& window, const std::vector<std::string>& keysBefore, const std::string& text);

}  // namespace desktop
