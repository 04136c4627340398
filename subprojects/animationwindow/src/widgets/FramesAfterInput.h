#pragma once

namespace Vantor::internal {

// How many frames the window draws, without waiting, after a frame in which
// the GUI got input, that frame included. The GUI shows most of what input
// does in the frame that gets it (hovering, pressing, typing), but acts on
// some of it a frame later: a focus or active item that an item drawn
// earlier in the frame took away shows there in the next frame, as does a
// text field's background after the pointer came or went.
inline constexpr int FRAMES_AFTER_INPUT = 2;
// After a frame in which a callback ran or the keyboard focus changed: the
// next frame shows what the callback changed in widgets drawn before it,
// and what the program draws from its new state.
inline constexpr int FRAMES_AFTER_CHANGE = 2;

}  // namespace Vantor::internal
