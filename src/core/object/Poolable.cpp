#include "core/object/Poolable.h"

#include "core/report/AssertionFailedException.h"

#include <cstdint>
#include <new>

void* Poolable::_heads[Poolable::kHeapThreshold];
char* Poolable::_newBlock = nullptr;
std::size_t Poolable::_newBlockSize = 0;
void* Poolable::_countsToKeep = nullptr;
Poolable::BlockRelease Poolable::_routes[2] = {&Poolable::Release, nullptr};

namespace {

// Every refill chunk starts with a link to the previous chunk, so all chunks stay reachable
// from this static head for the life of the process (leak checkers see them as live).
//
// Chunks are cache-line aligned and the header takes a whole line, so every piece of a size
// that is a multiple of 64 starts on a line of its own: the wide fills of such blocks then never
// split a store across two lines, which costs as much as a second store.
constexpr std::size_t kChunkAlignment = 64;
struct alignas(kChunkAlignment) ChunkHeader {
    ChunkHeader* previous;
};
static_assert(sizeof(ChunkHeader) == kChunkAlignment, "pieces must start line aligned");

ChunkHeader* chunks = nullptr;

}  // namespace

void* Poolable::Refill(std::size_t size) {
    // Heap exhaustion surfaces here as std::bad_alloc.
    auto* chunk = static_cast<ChunkHeader*>(
        ::operator new(sizeof(ChunkHeader) + kRefillCount * size, std::align_val_t(kChunkAlignment)));
    chunk->previous = chunks;
    chunks = chunk;
    // Pushed in ascending address order: the highest piece ends on top, the lowest links to the
    // old head, so successive allocations walk down the chunk.
    unsigned char* piece = reinterpret_cast<unsigned char*>(chunk + 1);
    void* head = _heads[size];
    for (std::size_t i = 0; i < kRefillCount; ++i, piece += size) {
        std::memcpy(piece, &head, sizeof(void*));
        head = piece;
    }
    _heads[size] = head;
    OBJECT_CHECK(Heads()[size] != NULL);
    return head;
}

namespace {

// Vectors of 32-bit words holding one byte pattern; stored with memcpy, as blocks may start at
// any address that their size allows.
typedef std::uint32_t Words16 __attribute__((vector_size(16)));
typedef std::uint32_t Words32 __attribute__((vector_size(32)));
typedef std::uint32_t Words64 __attribute__((vector_size(64)));

// Whole vectors from the start, then one more ending at the block's end (overlapping the one
// before when the size is not a multiple). Sizes here exceed every vector width used.
template <class Words>
__attribute__((always_inline)) inline void FillWith(void* block, int value, std::size_t size) {
    const std::uint32_t pattern = static_cast<std::uint8_t>(value) * 0x01010101u;
    const Words words = Words{} + pattern;
    unsigned char* bytes = static_cast<unsigned char*>(block);
    std::size_t done = 0;
    for (; done + sizeof(Words) <= size; done += sizeof(Words)) std::memcpy(bytes + done, &words, sizeof(Words));
    if (done < size) std::memcpy(bytes + size - sizeof(Words), &words, sizeof(Words));
}

__attribute__((target("avx512f"))) void FillAvx512(void* block, int value, std::size_t size) noexcept {
    FillWith<Words64>(block, value, size);
}
__attribute__((target("avx2"))) void FillAvx2(void* block, int value, std::size_t size) noexcept {
    FillWith<Words32>(block, value, size);
}
void FillSse2(void* block, int value, std::size_t size) noexcept { FillWith<Words16>(block, value, size); }

}  // namespace

// The first call picks the widest stores the processor and the system support and keeps them.
void Poolable::ChooseFill(void* block, int value, std::size_t size) noexcept {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        _fillLarge = &FillAvx512;
    else if (__builtin_cpu_supports("avx2"))
        _fillLarge = &FillAvx2;
    else
        _fillLarge = &FillSse2;
    _fillLarge(block, value, size);
}

Poolable::FillFunction Poolable::_fillLarge = &Poolable::ChooseFill;

void* Poolable::FromHeap(std::size_t size) { return ::operator new(size); }

bool Poolable::KeepBlock(void* block, std::size_t size, int route) noexcept {
    const std::size_t offset = static_cast<std::size_t>(static_cast<char*>(_countsToKeep) - static_cast<char*>(block));
    if (offset >= size) return false;
    MarkKeptBlock(_countsToKeep, block, size, route);
    _countsToKeep = nullptr;
    return true;
}

void Poolable::ReleaseKeptBlock(void* block, std::size_t size, int route) noexcept {
    if (route < 0 || route >= int(sizeof(_routes) / sizeof(_routes[0])) || _routes[route] == nullptr) return;
    _routes[route](block, size);
}

void Poolable::ToHeap(void* block, std::size_t size) noexcept {
    // The 0xFE fill just before the free would otherwise be dropped as a dead store.
    asm volatile("" : : "r"(block) : "memory");
    ::operator delete(block, size);
}

void ReportFailedCheck(const char* expression, const char* file, int line) {
    ReportError("Assertion failed", expression, file, line);
}

void ReportFailedCheckNoThrow(const char* expression, const char* file, int line) noexcept {
    try {
        ReportErrorNoThrow("Assertion failed", expression, file, line);
    } catch (...) {
        // Out of memory while building the texts: the release must go on all the same.
    }
}

void ReportErrorNoThrow(const std::string& kind, const std::string& expression, const char* file, int line) noexcept {
    try {
        ReportError(kind, expression, file, line);
    } catch (const AssertionFailedException&) {
        // Logged already; the caller is a destructor or a deallocation and must go on.
    } catch (...) {
        // An error sink that fails (out of memory while logging) must not end a release either.
    }
}
