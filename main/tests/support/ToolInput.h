#pragma once

// Input to the real page-removal program, as a user gives it: clicks on its
// buttons until it takes them, and keys typed into its fields, held down as
// people type or sent back to back as `xdotool key` sends them.

#include "tests/support/ToolScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace tool {

// Clicks a button until the tool takes the click: the button shows itself
// held down (it stays so while its callback blocks in a dialog) or
// `tookEffect` says the click was seen.
// A click is made only when the tool reads its events: one made while the
// tool still waits for a dialog program whose window has gone would be acted
// on only later, and a second one then would press the button twice. SDL
// drops a click that it handles within 10 ms of a change of the keyboard
// focus, as when a dialog has just gone; such a click is made again once the
// tool has read it without effect.
bool pressButton(ScreenPoint button, const std::function<bool()>& tookEffect);

// Waits until the tool runs frames again after the callback of `button`
// returned: the button is drawn released. Only a new frame shows that: a
// dialog that covered the window leaves its own pixels there until the tool
// draws again, and a dialog program may still be running, with the tool
// waiting for it, after its window has gone.
bool waitUntilBack(ScreenPoint button);

// How keys reach a field: each held down until the tool has seen it, as
// people type; or as `xdotool key` sends them, every press and release back
// to back, so that they arrive within a frame of the tool.
enum class Keying { held, instant };

// Waits until the tool has read its input twice since this call: what was
// sent before is in its hands and has been through a frame of it. Ends
// early when `stopEarly` says so (as when the input opened a dialog, in
// which the tool waits and reads nothing).
void waitUntilToolHasSeenInput(const std::function<bool()>& stopEarly = [] { return false; });

// Holds a chord's keys ("ctrl+Tab": ctrl, then Tab) down until the tool has
// seen them, then lets them go in the reverse order. However long that
// takes on a busy machine, the test's X server repeats no key meanwhile.
void holdKeysUntilSeen(const std::string& chord, const std::function<bool()>& stopEarly = [] { return false; });

// Clicks into a field and types keys there (xdotool key names, chords with
// "+"). The tool acts on keys in the order they came, so a click made after
// them (on "Remove") is seen after them.
void editField(ScreenPoint field, const std::vector<std::string>& keys, Keying keying = Keying::held);

}  // namespace tool
