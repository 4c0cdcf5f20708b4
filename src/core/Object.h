#pragma once
#include "core/LinkInfo.h"
#include "core/Poolable.h"

// The reference-counting base: every Object owns exactly one LinkInfo for its whole life.
// The virtual destructor is its only virtual operation; deleting through it frees the complete
// object with its own size.
class Object : public Poolable {
public:
    Object();
    // A copy is a new object: it gets a record of its own, never the original's.
    Object(const Object&);
    // Assignment copies values, not identity: each object keeps its own record.
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // The record the pointers count in. Null only after destruction.
    LinkInfo* GetLinkInfo() const { return _linkInfo; }

private:
    LinkInfo* _linkInfo;
};
