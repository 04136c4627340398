#pragma once

#include <cstdint>

namespace Vantor::internal {

// Number of widgets constructed so far; names the next widget's GUI panel.
// Internal linkage by design: only the widget implementation's copy is used,
// which makes it one process-wide count shared by every widget kind.
static std::uint32_t nextWidgetID = 0;

}  // namespace Vantor::internal
