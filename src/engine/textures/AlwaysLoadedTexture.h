#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "core/report/ReportError.h"

class XmlElement;

// "upload" = "always": uploaded (its file decoded) when made, unloaded when destroyed; users do
// not matter. Base is AsIsNativeTexture or Pow2NativeTexture.
template <class Base>
class AlwaysLoadedTexture : public Base {
public:
    static constexpr int STATE_LOADED = 1;

    explicit AlwaysLoadedTexture(const ObjectWeakPointer<XmlElement>& xe) : Base(xe) {
        _state = 0;
        Base::Upload();
        _state = STATE_LOADED;
    }

    ~AlwaysLoadedTexture() override {
        if (CHECK(_state == STATE_LOADED)) Base::Unload();
        _state = 2;
    }

    void Use() override {}
    void Release() override {}

    int GetState() const { return _state; }

private:
    int _state = 0;
};
