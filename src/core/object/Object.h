#pragma once
#include "core/object/LinkInfo.h"
#include "core/object/Poolable.h"

// The reference-counting base: every Object owns exactly one LinkInfo for its whole life.
// The virtual destructor is its only virtual operation; deleting through it frees the complete
// object with its own size.
class Object : public Poolable {
public:
    // Inline: every engine object pays for its record, and the pool's inline fast path makes
    // this a few instructions. The record starts with both counts 0.
    Object() : _linkInfo(new LinkInfo) {}
    // A copy is a new object: it gets a record of its own, never the original's.
    Object(const Object&) : Object() {}
    // Assignment copies values, not identity: each object keeps its own record.
    Object& operator=(const Object&) { return *this; }
    // The usual end, no link left, is inline: it frees the record at once. Anything else (weak
    // links that keep the record, or a count gone wrong) takes the checked path.
    virtual ~Object() {
        LinkInfo* info = _linkInfo;
        if (info != nullptr && info->_hardLinkCount == 0 && info->_weakLinkCount == 0) {
            delete info;
            _linkInfo = nullptr;
            return;
        }
        ReleaseLinkInfo();
    }

    // The record the pointers count in. Null only after destruction.
    LinkInfo* GetLinkInfo() const { return _linkInfo; }

private:
    void ReleaseLinkInfo() noexcept;

    LinkInfo* _linkInfo;
};
