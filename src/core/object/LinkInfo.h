#pragma once
#include <cstdint>

// The link counts of one Object, counted in by the hard and weak pointers.
//   _hardLinkCount: owning links; -1 once the object is gone while weak links remain.
//   _weakLinkCount: observing links; never negative.
// An object made with new keeps its counts inside itself, in the same block. When it dies with
// weak links left, its block is kept (the pool or the arena takes it back later) and only the
// counts in it are still read; the last weak release gives the block back. An object made
// anywhere else (on the stack, as a member, in a container) has its counts in a small block of
// their own, which likewise outlives it while weak links remain.
struct LinkInfo {
    std::int32_t _hardLinkCount = 0;
    std::int32_t _weakLinkCount = 0;
};

static_assert(sizeof(LinkInfo) == 8, "two 32-bit counts");
