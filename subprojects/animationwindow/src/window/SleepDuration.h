#pragma once

#include <chrono>

namespace Vantor::internal {

// How long AnimationWindow::wait_for(seconds) sleeps: the whole time asked,
// truncated to microseconds, however long; nothing for a negative or NaN
// duration. Counted in 64 bits, so no long wait is cut short by overflow.
std::chrono::microseconds sleepDuration(double seconds);

}  // namespace Vantor::internal
