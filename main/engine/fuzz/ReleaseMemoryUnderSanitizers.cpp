#include "engine/ReleaseMemory.h"

namespace engine {

// The fuzz target allocates through the sanitizers' allocator, not the
// engine's (mimalloc would take malloc's place from under them): there is
// nothing of the engine's allocator to give back.
void releaseFreeMemory() noexcept {}

}  // namespace engine
