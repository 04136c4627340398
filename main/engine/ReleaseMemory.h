#pragma once

namespace engine {

// Gives the memory that a removal used and freed back to the system, once it
// is over: the engine's allocator (mimalloc, RemovePages.h) keeps freed pages
// for reuse, so a program that lives on after a removal (the window) would
// otherwise keep its peak. Frees what the calling thread's heap and the heaps
// of threads that have ended hold; call it on the thread that ran the
// removal, before it ends, and again on the one that waited for it.
void releaseFreeMemory() noexcept;

}  // namespace engine
