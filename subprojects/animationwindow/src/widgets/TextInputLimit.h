#pragma once

namespace Vantor::internal {

// Size of a TextInput's edit buffer in characters, the terminating zero
// included: the user can type at most 999 characters. Internal linkage by
// design, like the toolkit's other header-level constants.
static constexpr int TEXT_INPUT_CHARACTER_LIMIT = 1000;

}  // namespace Vantor::internal
