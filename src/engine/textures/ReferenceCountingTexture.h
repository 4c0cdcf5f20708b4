#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "core/report/ReportError.h"

class XmlElement;

// "upload" = "refcount": uploaded when the first user arrives, unloaded when the last leaves.
// Base is AsIsNativeTexture or Pow2NativeTexture.
template <class Base>
class ReferenceCountingTexture : public Base {
public:
    explicit ReferenceCountingTexture(const ObjectWeakPointer<XmlElement>& xe) : Base(xe) {}

    // A texture destroyed with users is reported; its loader still gives the device texture back.
    ~ReferenceCountingTexture() override { ASSERT(_referenceCount == 0); }

    void Use() override {
        ASSERT(_referenceCount >= 0);
        ++_referenceCount;
        ASSERT(_referenceCount > 0);
        if (_referenceCount == 1) Base::Upload();
    }

    // A release without a user is reported and changes nothing: a count below zero would keep
    // the texture from ever uploading again.
    void Release() override {
        if (!CHECK(_referenceCount > 0)) return;
        --_referenceCount;
        ASSERT(_referenceCount >= 0);
        if (_referenceCount == 0) Base::Unload();
    }

    int GetReferenceCount() const { return _referenceCount; }

private:
    int _referenceCount = 0;
};
