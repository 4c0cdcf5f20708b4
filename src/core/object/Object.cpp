#include "core/object/Object.h"

#include "core/report/NoThrowAssert.h"

#include <cstdint>
#include <cstring>

namespace {

// The counts of an object made outside a block of its own: a small block whose first word, 1,
// tells them from counts inside an object (whose preceding word is a pointer, never 1).
struct SeparateRecord : public Poolable {
    std::uint64_t mark = 1;
    LinkInfo links;
};
static_assert(sizeof(SeparateRecord) == 16, "the mark right before the counts");

// The words right before the counts. Inside an object they are its vtable pointer and its
// pointer to its counts (Object's layout), which are no longer needed once it is gone; a kept
// block keeps there where it came from: the block, and its size and route.
std::uint64_t WordBefore(const LinkInfo* info, int words) {
    std::uint64_t word;
    std::memcpy(&word, reinterpret_cast<const char*>(info) - 8 * words, sizeof word);
    return word;
}

void SetWordBefore(void* counts, int words, std::uint64_t word) {
    std::memcpy(static_cast<char*>(counts) - 8 * words, &word, sizeof word);
}

}  // namespace

LinkInfo* Object::NewSeparateRecord() { return &(new SeparateRecord)->links; }

void Object::ReleaseLinkInfo() noexcept {
    LinkInfo* info = _linkInfo;
    const bool owned = _linkInfo->_hardLinkCount != 0;
    OBJECT_CHECK_NOTHROW(_linkInfo->_hardLinkCount == 0);
    OBJECT_CHECK_NOTHROW(_linkInfo->_weakLinkCount >= 0);
    const bool inside = info == &_links;
    if (_linkInfo->_weakLinkCount == 0 && !owned) {
        if (!inside) ReleaseGoneRecord(info);
        return;
    }
    // The weak pointers now own the counts; the last of them gives them back. Hard pointers
    // that still hold an object destroyed under them (reported above) keep them too: they stay
    // marked gone, so those pointers report a gone target instead of counting in memory that the
    // next object would reuse. Such counts are never given back.
    info->_hardLinkCount = -1;
    // Counts inside the object: its block must stay when it is released right after this.
    if (inside) Poolable::AskToKeepBlockOf(info);
}

void MarkKeptBlock(void* counts, void* block, std::size_t size, int route) noexcept {
    SetWordBefore(counts, 1, reinterpret_cast<std::uintptr_t>(block));
    SetWordBefore(counts, 2, (std::uint64_t(size) << 8) | std::uint64_t(route));
}

void Object::ReleaseGoneRecord(LinkInfo* info) noexcept {
    const std::uint64_t before = WordBefore(info, 1);
    if (before == 1) {
        delete reinterpret_cast<SeparateRecord*>(reinterpret_cast<char*>(info) - offsetof(SeparateRecord, links));
        return;
    }
    // Counts inside an object whose block was not released through its owner (no block was
    // marked): nothing to give back.
    if (before == reinterpret_cast<std::uintptr_t>(info)) return;
    const std::uint64_t sizeAndRoute = WordBefore(info, 2);
    Poolable::ReleaseKeptBlock(
        reinterpret_cast<void*>(before), std::size_t(sizeAndRoute >> 8), int(sizeAndRoute & 0xFF));
}
