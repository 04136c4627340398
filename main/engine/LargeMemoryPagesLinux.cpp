#include "engine/LargeMemoryPages.h"

#include <mimalloc.h>
#include <sys/mman.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

// The bounds of the mapping that holds `address`, from the kernel's list of
// the process's mappings; false when none does.
bool mappingAround(std::uintptr_t address, std::uintptr_t& start, std::uintptr_t& end) {
    const std::unique_ptr<std::FILE, FileCloser> maps(std::fopen("/proc/self/maps", "re"));
    if (!maps) {
        return false;
    }
    char line[512];
    while (std::fgets(line, sizeof line, maps.get()) != nullptr) {
        std::uintmax_t from = 0;
        std::uintmax_t to = 0;
        if (std::sscanf(line, "%" SCNxMAX "-%" SCNxMAX, &from, &to) == 2 && from <= address && address < to) {
            start = static_cast<std::uintptr_t>(from);
            end = static_cast<std::uintptr_t>(to);
            return true;
        }
    }
    return false;
}

}  // namespace

void useLargeMemoryPages() noexcept {
    // What the allocator maps from now on: it asks for huge pages itself
    // (first from the reserved pool, where an administrator made one, then
    // transparent ones).
    mi_option_enable(mi_option_large_os_pages);
    // What it mapped before main (its first block, from which a removal of a
    // thousand pages takes all it needs): asked for here. The part of it
    // already touched stays in small pages.
    void* probe = mi_malloc(1);
    const auto address = reinterpret_cast<std::uintptr_t>(probe);
    mi_free(probe);
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    if (probe != nullptr && mappingAround(address, start, end)) {
        // Advice only: where it is refused, the pages stay small.
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
}

}  // namespace engine
