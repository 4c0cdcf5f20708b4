#include "core/Poolable.h"

#include "core/AssertionFailedException.h"

#include <new>

void* Poolable::_heads[Poolable::kHeapThreshold];

namespace {

// Every refill chunk starts with a link to the previous chunk, so all chunks stay reachable
// from this static head for the life of the process (leak checkers see them as live), and the
// pieces after the header keep the chunk's 16-byte alignment.
struct ChunkHeader {
    ChunkHeader* previous;
    void* unused;
};
static_assert(sizeof(ChunkHeader) == 16, "pieces must start 16-byte aligned");

ChunkHeader* chunks = nullptr;

}  // namespace

void* Poolable::Refill(std::size_t size) {
    // Heap exhaustion surfaces here as std::bad_alloc.
    auto* chunk = static_cast<ChunkHeader*>(::operator new(sizeof(ChunkHeader) + kRefillCount * size));
    chunk->previous = chunks;
    chunk->unused = nullptr;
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

void Poolable::FillLarge(void* block, int value, std::size_t size) noexcept {
    std::memset(block, value, size);
}

void* Poolable::FromHeap(std::size_t size) { return ::operator new(size); }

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

void ReportErrorNoThrow(const std::string& kind, const std::string& expression, const char* file,
                        int line) noexcept {
    try {
        ReportError(kind, expression, file, line);
    } catch (const AssertionFailedException&) {
        // Logged already; the caller is a destructor or a deallocation and must go on.
    } catch (...) {
        // An error sink that fails (out of memory while logging) must not end a release either.
    }
}
