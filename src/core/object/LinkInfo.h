#pragma once
#include "core/object/Poolable.h"

#include <cstdint>

// The shared link record of one Object: counted in by the hard and weak pointers.
// Two 32-bit counts, 8 bytes, so it lives on the pool's 8-byte list.
//   _hardLinkCount: owning links; -1 once the object is gone while weak links remain.
//   _weakLinkCount: observing links; never negative.
// The record outlives its object while weak links remain; the last weak release frees it.
struct LinkInfo : public Poolable {
    std::int32_t _hardLinkCount = 0;
    std::int32_t _weakLinkCount = 0;
};

static_assert(sizeof(LinkInfo) == 8, "LinkInfo must stay on the 8-byte free list");
