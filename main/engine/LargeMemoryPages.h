#pragma once

namespace engine {

// For a program that does one removal and ends (the command line): backs the
// engine's allocator with the system's large memory pages where it can. A
// removal spends a quarter of its time in the kernel's page faults as the
// allocator touches fresh memory 4 KiB at a time; with 2 MiB pages there are
// a few hundred fewer. Call it once, early in main. A program that lives on
// (the window) leaves it off: large pages are given back less readily, and
// its memory at rest would grow.
//
// On Linux: transparent huge pages for the allocator's memory, both the
// memory it took before main ran and what it takes later, where the system
// offers them only on request (the default, "madvise"). Nothing changes where
// the system gives them to every process anyway or to none. On Windows large
// pages need a privilege that programs do not have: nothing is done.
void useLargeMemoryPages() noexcept;

}  // namespace engine
