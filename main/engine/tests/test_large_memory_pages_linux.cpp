// The command line's allocator asks for transparent huge pages: for the
// memory it took before main (read back from the kernel's own account of the
// process's mappings) and for what it takes afterwards.
#include "engine/LargeMemoryPages.h"

#include <gtest/gtest.h>
#include <mimalloc.h>
#include <sys/mman.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The flags (VmFlags) of the mapping that holds `address`, from /proc/self/smaps.
std::string mappingFlags(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintmax_t from = 0;
        std::uintmax_t to = 0;
        char dash = 0;
        if (std::sscanf(line.c_str(), "%" SCNxMAX "%c%" SCNxMAX, &from, &dash, &to) == 3 && dash == '-') {
            inside = from <= wanted && wanted < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return "";
}

bool asksForHugePages(const void* address) {
    return mappingFlags(address).find(" hg") != std::string::npos;
}

// Whether this kernel takes the advice at all (it has no such pages without
// CONFIG_TRANSPARENT_HUGEPAGE).
bool kernelHasHugePages() {
    const std::size_t size = 4u << 20;
    void* probe = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) {
        return false;
    }
    const bool advised = madvise(probe, size, MADV_HUGEPAGE) == 0;
    munmap(probe, size);
    return advised;
}

TEST(LargeMemoryPages, TheAllocatorsMemoryBeforeAndAfterAsksForHugePages) {
    if (!kernelHasHugePages()) {
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    }
    void* early = mi_malloc(64);
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(asksForHugePages(early)) << "the allocator asked for huge pages already: the test shows nothing";

    engine::useLargeMemoryPages();

    EXPECT_TRUE(asksForHugePages(early)) << mappingFlags(early);
    // What it maps later it asks for itself, where it can map it aligned to
    // the large pages (not always under AddressSanitizer, whose own mappings
    // take the room).
    EXPECT_TRUE(mi_option_is_enabled(mi_option_large_os_pages));
    mi_free(early);
}

}  // namespace
