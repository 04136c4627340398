#pragma once

namespace Vantor::internal {

// Emits a multi-line edit box into the open panel, filling its row, that
// edits `buffer` (`size` bytes, a zero terminator kept within) in place:
// - Enter inserts a line break and never ends the editing; Escape does
//   nothing (the GUI would otherwise throw the whole edit away);
// - Tab inserts four spaces;
// - typed characters above code 128 are dropped;
// - selection with mouse and keyboard, copy, cut and paste through the
//   system clipboard, undo and redo.
// `id` names the box, unique within the GUI context. `bufferReplaced` says
// the buffer was rewritten from outside since the last frame; an edit in
// progress then continues on the new text.
void editTextBox(const char* id, char* buffer, int size, bool bufferReplaced);

}  // namespace Vantor::internal
