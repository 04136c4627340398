#pragma once

#include "WidgetColors.h"

namespace Vantor::internal {

// Emits a multi-line edit box into the open panel, filling its row, that
// edits `buffer` (`size` bytes, a zero terminator kept within) in place:
// - Enter inserts a line break and never ends the editing; Escape does
//   nothing (the GUI would otherwise throw the whole edit away);
// - Tab inserts four spaces (Ctrl+Tab moves the keyboard focus instead, and
//   inserts nothing);
// - typed characters above code 128 are dropped;
// - selection with mouse and keyboard, copy, cut and paste through the
//   system clipboard, undo and redo.
// `id` names the box, unique within the GUI context. `bufferReplaced` says
// the buffer was rewritten from outside since the last frame; an edit in
// progress then continues on the new text. With `takeKeyboard` the box
// starts editing in this frame if it is not editing yet, as when the
// keyboard focus comes to it: its cursor goes to the end of the text, or
// stays where it was if this box was the last one edited. The box shows
// `colors`, its background by its state as of the previous frame.
void editTextBox(const char* id, char* buffer, int size, const WidgetColors& colors, bool bufferReplaced,
                 bool takeKeyboard);

}  // namespace Vantor::internal
