#pragma once
#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The checks of the object layer's hot paths (allocation, links, pointer copies). They report the
// same text as ASSERT and ASSERT_NOTHROW, but the report is built out of line in a cold function
// taking plain C strings: a check then costs one compare and a branch never taken, and the pointer
// operations stay small enough to inline into every caller.
[[gnu::cold, gnu::noinline]] void ReportFailedCheck(const char* expression, const char* file, int line);
[[gnu::cold, gnu::noinline]] void ReportFailedCheckNoThrow(const char* expression, const char* file, int line) noexcept;
#define OBJECT_CHECK(...)                                                                                              \
    (__builtin_expect(static_cast<bool>(__VA_ARGS__), 1) ? (void)0                                                     \
                                                         : ReportFailedCheck(#__VA_ARGS__, __FILE__, __LINE__))
#define OBJECT_CHECK_NOTHROW(...)                                                                                      \
    (__builtin_expect(static_cast<bool>(__VA_ARGS__), 1) ? (void)0                                                     \
                                                         : ReportFailedCheckNoThrow(#__VA_ARGS__, __FILE__, __LINE__))

// The allocation base of every engine object. Blocks below 1024 bytes come from one free list
// per exact size, refilled from the heap 64 blocks at a time and never given back; larger
// blocks come from the heap. Every block is zero-filled when handed out and filled with 0xFE
// when freed, so a stale read of a freed object shows a recognisable pattern.
//
// A block on a free list holds the next free block of its size in its first pointer-size word.
// Single-threaded by design: no locks.
class Poolable {
public:
    static constexpr std::size_t kHeapThreshold = 1024;  // this size and above: general heap
    static constexpr std::size_t kRefillCount = 64;      // blocks cut from one refill chunk
    static constexpr unsigned char kFreedFill = 0xFE;

    static void* operator new(std::size_t size) { return Allocate(size); }
    // The size is the complete object's: the deleting destructor of the most derived class passes
    // its own size, so a class tree with a virtual destructor frees through the right list.
    static void operator delete(void* block, std::size_t size) noexcept { Deallocate(block, size); }
    // The same, for classes with operators of their own over the pool (Object).
    static void* Allocate(std::size_t size);
    static void Deallocate(void* block, std::size_t size) noexcept;

    // The 1024 free-list heads, indexed by block size in bytes.
    static void** Heads() { return _heads; }

    // --- what Object needs from whoever hands out its block (see Object.h) ---
    // The block the last `new` handed out, which the object made in it next claims.
    static void NoteNewBlock(void* block, std::size_t size) {
        _newBlock = static_cast<char*>(block);
        _newBlockSize = size;
    }
    // Whether the object at this address lies in that block; a yes claims it.
    static bool IsInNewBlock(const void* object) {
        const std::size_t offset = static_cast<std::size_t>(static_cast<const char*>(object) - _newBlock);
        if (offset >= _newBlockSize) return false;
        _newBlockSize = 0;
        return true;
    }
    // The ways a kept block goes back when its counts are no longer needed; 0 is the pool's own.
    using BlockRelease = void (*)(void* block, std::size_t size) noexcept;
    static constexpr int kPoolRoute = 0;
    static constexpr int kArenaRoute = 1;
    static void SetBlockRoute(int route, BlockRelease release) { _routes[route] = release; }
    // A dying object whose counts must outlive it names them here; the next release of the
    // block they lie in keeps the block instead (KeepBlockIfAsked).
    static void AskToKeepBlockOf(void* counts) { _countsToKeep = counts; }
    // True, and the block kept for the counts, when the counts of a dying object lie in it.
    static bool KeepBlockIfAsked(void* block, std::size_t size, int route) noexcept {
        if (__builtin_expect(_countsToKeep == nullptr, 1)) return false;
        return KeepBlock(block, size, route);
    }
    // Gives a kept block back the way it came.
    static void ReleaseKeptBlock(void* block, std::size_t size, int route) noexcept;

private:
    // Fills run on every allocation and release, so they matter. With a constant size (the
    // usual `new T`) a fill of up to 64 bytes becomes at most four inline vector stores. Longer
    // fills go out of line to the widest vector stores the processor has, chosen once at run
    // time: the baseline 16-byte stores take three to four times as long on a block of a few
    // hundred bytes, and the C library's memset is no better there, as some processors make it
    // `rep stosb`, which is slow to start.
    static constexpr std::size_t kInlineFill = 64;
    __attribute__((always_inline)) static void Fill(void* block, int value, std::size_t size) {
        if (size > kInlineFill) {
            _fillLarge(block, value, size);
            return;
        }
        std::memset(block, value, size);
    }
    // The zero fill of a new block. Up to kInlineZero bytes of a constant size it is written as
    // plain 16-byte stores in line, which the compiler drops wherever the constructor overwrites
    // them (see -flifetime-dse=1 in cmake/GameTargets.cmake): an object whose constructor sets
    // every member then pays for no fill at all. Above that, and for sizes only known at run
    // time, the fill goes out of line as for the release.
    static constexpr std::size_t kInlineZero = 256;
    __attribute__((always_inline)) static void Zero(void* block, std::size_t size) {
        if (!__builtin_constant_p(size) || size > kInlineZero) {
            Fill(block, 0, size);
            return;
        }
        typedef std::uint64_t Words __attribute__((vector_size(16)));
        const Words zero = {0, 0};
        unsigned char* bytes = static_cast<unsigned char*>(block);
        std::size_t done = 0;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC unroll 16
#endif
        for (; done + sizeof(Words) <= size; done += sizeof(Words)) std::memcpy(bytes + done, &zero, sizeof(Words));
        if (done < size) std::memset(bytes + done, 0, size - done);
    }
    // Blocks of more than kInlineFill bytes: called straight through this pointer, which the
    // first call sets to the widest fill the processor has. A plain pointer with a constant
    // initialiser, so it is valid before any static constructor runs (pooled objects may be made
    // during static initialisation).
    using FillFunction = void (*)(void* block, int value, std::size_t size) noexcept;
    static FillFunction _fillLarge;
    static void ChooseFill(void* block, int value, std::size_t size) noexcept;

    static void* Refill(std::size_t size);
    static void* FromHeap(std::size_t size);
    static void ToHeap(void* block, std::size_t size) noexcept;
    static bool KeepBlock(void* block, std::size_t size, int route) noexcept;
    // The release of a pool block as such: the body of operator delete, and the pool's route
    // for a kept block.
    static void Release(void* block, std::size_t size) noexcept;

    static void* _heads[kHeapThreshold];
    static char* _newBlock;
    static std::size_t _newBlockSize;
    static void* _countsToKeep;
    static BlockRelease _routes[2];
};

// Kept for its counts (Object.cpp): writes where the block came from into the dead object around
// the counts, so the last weak release can give it back.
void MarkKeptBlock(void* counts, void* block, std::size_t size, int route) noexcept;

// The fast paths are inline: most callers pass a constant size, so the fills become a few
// stores and the list operations a handful of instructions.
inline void* Poolable::Allocate(std::size_t size) {
    if (size < sizeof(void*)) {
        OBJECT_CHECK(size >= sizeof(void*));
        // A smaller block could not hold the free-list link; serve it as a pointer-size block.
        size = sizeof(void*);
    }
    void* block;
    if (size >= kHeapThreshold) {
        block = FromHeap(size);
    } else {
        block = _heads[size];
        if (block == nullptr) block = Refill(size);
        // The link is read with memcpy: sizes that are not a multiple of 8 give unaligned blocks.
        void* next;
        std::memcpy(&next, block, sizeof(void*));
        _heads[size] = next;
        // The next allocation of this size reads its link out of `next`: asking for that line now
        // takes the load off the critical path of a run of allocations (a freed tree rebuilt,
        // whose blocks have long left the first-level cache). A null `next` is harmless here.
        __builtin_prefetch(next, 1);
    }
    Zero(block, size);
#ifndef CD_LIFETIME_DSE_KEEPS_FILL
    // The constructor starts the object's lifetime, and a compiler may treat stores made before
    // it as dead and drop the zero fill; this barrier makes the fill visible, so it stays. The
    // build passes -flifetime-dse=1 to GCC instead (cmake/GameTargets.cmake), which keeps the
    // fill and still drops the zero stores the constructor overwrites.
    asm volatile("" : : "r"(block) : "memory");
#endif
    return block;
}

inline void Poolable::Deallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size < sizeof(void*)) {
        OBJECT_CHECK_NOTHROW(size >= sizeof(void*));
        size = sizeof(void*);
    }
    Release(block, size);
}

inline void Poolable::Release(void* block, std::size_t size) noexcept {
    Fill(block, kFreedFill, size);
    if (size >= kHeapThreshold) {
        ToHeap(block, size);
        return;
    }
    std::memcpy(block, &_heads[size], sizeof(void*));
    _heads[size] = block;
}
