#pragma once
#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"

#include <utility>

// "upload" = "refcount": uploaded when the first user arrives, unloaded when the last leaves.
// Base is AsIsNativeTexture or Pow2NativeTexture, whose upload puts the picture on the device;
// or Texture itself for a texture whose own Upload and Unload take and let go of another
// texture (a part of one, one inside a larger frame). The arguments go to Base's constructor.
template <class Base>
class ReferenceCountingTexture : public Base {
public:
    template <class... Arguments>
    explicit ReferenceCountingTexture(Arguments&&... arguments) : Base(std::forward<Arguments>(arguments)...) {}

    // A texture destroyed with users is reported; its loader still gives the device texture back.
    ~ReferenceCountingTexture() override { ASSERT_NOTHROW(_referenceCount == 0); }

    void Use() override {
        ASSERT(_referenceCount >= 0);
        ++_referenceCount;
        ASSERT(_referenceCount > 0);
        if (_referenceCount == 1) this->Upload();
    }

    // A release without a user is reported and changes nothing: a count below zero would keep
    // the texture from ever uploading again.
    void Release() override {
        if (!CHECK(_referenceCount > 0)) return;
        --_referenceCount;
        ASSERT(_referenceCount >= 0);
        if (_referenceCount == 0) this->Unload();
    }

    int GetReferenceCount() const { return _referenceCount; }

private:
    int _referenceCount = 0;
};
