// Shapes are drawn many times per frame: circles and arcs fill process-wide
// scratch buffers instead of allocating. This binary counts every C++
// allocation of the process to check that.
#include "AnimationWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The replacements below are a matching malloc/free pair; GCC cannot tell
// that a replaced operator delete receives pointers from the replaced new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Replaced too, so that every new that the replaced delete may see is this
// file's: a sanitizer's runtime supplies its own for each form not replaced.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using Vantor::Color;

TEST(ShapeAllocations, ShapesDrawWithoutAllocating) {
    Vantor::AnimationWindow window(20, 20, 320, 240, "shape allocations");
    // The first call of each may set up what the renderer keeps for good.
    window.draw_circle({100, 100}, 40, Color::red, Color::blue);
    window.draw_arc({160, 120}, 50, 30, 0, 270, Color::black);

    const long before = allocations.load();
    for (int i = 0; i < 100; i++) {
        window.draw_circle({100, 100}, 40 + i % 7, Color::red, Color::blue);
        window.draw_circle({150, 100}, 20, Color::green);
        window.draw_arc({160, 120}, 50, 30, i, 360 - i, Color::black);
        window.draw_triangle({10, 10}, {50, 10}, {10, 50}, Color::navy);
        window.draw_quad({60, 60}, {90, 60}, {90, 90}, {60, 90}, Color::olive);
        window.draw_rectangle({5, 5}, 30, 20, Color::teal, Color::black);
        window.draw_line({0, 0}, {300, 200}, Color::purple);
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
