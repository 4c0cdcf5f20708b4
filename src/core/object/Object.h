#pragma once
#include "core/object/LinkInfo.h"
#include "core/object/Poolable.h"

// The reference-counting base. The virtual destructor is its only virtual operation; deleting
// through it frees the complete object with its own size.
//
// The counts live inside the object when it was made with new (one block for both), otherwise
// in a small block of their own (see LinkInfo.h). An object tells which from the pool: the
// block the last `new` handed out is the one its constructor runs in.
class Object : public Poolable {
public:
    Object() : _linkInfo(IsInNewBlock(this) ? &_links : NewSeparateRecord()) {}
    // A copy is a new object: it gets counts of its own, never the original's.
    Object(const Object&) : Object() {}
    // Assignment copies values, not identity: each object keeps its own counts.
    Object& operator=(const Object&) { return *this; }
    // The usual end, no link left, is inline and does nothing. Anything else (weak links that
    // keep the counts, or a count gone wrong) takes the checked path.
    virtual ~Object() {
        const LinkInfo* info = _linkInfo;
        if (info == &_links && info->_hardLinkCount == 0 && info->_weakLinkCount == 0) return;
        ReleaseLinkInfo();
    }

    // The pool's blocks, with what the counts need: the constructor finds its block by the
    // address the last new handed out, and a block whose counts must outlive the object is kept.
    static void* operator new(std::size_t size) {
        void* block = Allocate(size);
        NoteNewBlock(block, size);
        return block;
    }
    static void operator delete(void* block, std::size_t size) noexcept {
        if (block == nullptr || KeepBlockIfAsked(block, size, kPoolRoute)) return;
        Deallocate(block, size);
    }

    // The counts the pointers count in. They stay readable while weak links remain.
    LinkInfo* GetLinkInfo() const { return _linkInfo; }
    // Whether the counts lie inside the object (it was made with new), so that its block holds
    // all there is of it.
    bool HasCountsInside() const { return _linkInfo == &_links; }

    // The last weak link of a gone object has gone: its counts, and the block that held them,
    // are given back.
    static void ReleaseGoneRecord(LinkInfo* info) noexcept;

private:
    static LinkInfo* NewSeparateRecord();
    // Out of line on purpose: it marks the counts inside a dying object gone, and a compiler that
    // saw the store at the end of a destructor would drop it as a store to a dead object.
    [[gnu::noinline]] void ReleaseLinkInfo() noexcept;

    LinkInfo* _linkInfo;
    LinkInfo _links;
};
