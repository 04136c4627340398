#pragma once

#include <cstdint>

namespace Vantor::internal {

// The SDL event type that AnimationWindow::wake_up pushes to end a wait for
// input; registered with SDL once per process, at the first call. The event
// pump passes it by, as it does every event it has no use for.
std::uint32_t wakeEventType();

}  // namespace Vantor::internal
