#include "engine/ReleaseMemory.h"

#include <mimalloc.h>

namespace engine {

void releaseFreeMemory() noexcept {
    // Forced: frees and decommits at once instead of after mimalloc's delay.
    mi_collect(true);
}

}  // namespace engine
