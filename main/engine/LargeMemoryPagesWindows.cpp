#include "engine/LargeMemoryPages.h"

namespace engine {

// Large pages on Windows need the "Lock pages in memory" privilege, which a
// user's programs do not hold: the allocator keeps its ordinary pages.
void useLargeMemoryPages() noexcept {}

}  // namespace engine
