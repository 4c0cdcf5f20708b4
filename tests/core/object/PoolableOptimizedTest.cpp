// Built with optimisation on and without the undefined-behaviour sanitizer (see CMakeLists.txt):
// the fault it guards against only shows when the optimiser inlines the pool's operator new
// into `new T`, and that sanitizer's checks hide it.
#include "core/object/Poolable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A constructor that sets one member and leaves the rest to the pool's zero fill.
struct PartlyInitialised : public Poolable {
    PartlyInitialised() : first(1) {}
    std::int64_t first;
    std::int64_t rest[7];
};

// Reads the block as memory, out of the optimiser's sight.
bool RestIsZero(PartlyInitialised* object) {
    unsigned char* bytes = reinterpret_cast<unsigned char*>(object);
    asm volatile("" : "+r"(bytes) : : "memory");
    for (std::size_t i = sizeof(std::int64_t); i < sizeof(PartlyInitialised); ++i)
        if (bytes[i] != 0) return false;
    return true;
}

}  // namespace

TEST(PoolableOptimized, NewObjectIsZeroFilledEvenWhenTheConstructorSkipsMembers) {
    PartlyInitialised* dirty = new PartlyInitialised;
    for (std::int64_t& value : dirty->rest) value = 0x5A5A5A5A5A5A5A5A;
    delete dirty;  // back on the list, filled with 0xFE
    PartlyInitialised* again = new PartlyInitialised;
    EXPECT_EQ(static_cast<void*>(again), static_cast<void*>(dirty));
    EXPECT_TRUE(RestIsZero(again));
    delete again;
}
