#pragma once
#include "core/object/Interface.h"

class RenderDevice;

// Texture addressing of stage 0 and the check of the coordinates drawn with it, chosen by the
// element's "address".
class NativeTextureAddress : public Interface {
public:
    explicit NativeTextureAddress(RenderDevice* device) : _device(device) {}
    virtual void Apply() = 0;
    virtual void CheckCoordinates(float u, float v) = 0;
    virtual bool IsWrap() const = 0;

protected:
    RenderDevice* _device;
};

// Any coordinate passes.
class NativeTextureWrapAddress : public NativeTextureAddress {
public:
    using NativeTextureAddress::NativeTextureAddress;
    void Apply() override;
    void CheckCoordinates(float, float) override {}
    bool IsWrap() const override { return true; }
};

// Coordinates must lie in 0 to 1 + 1/2048, so those that overshoot 1 by rounding pass.
class NativeTextureClampAddress : public NativeTextureAddress {
public:
    using NativeTextureAddress::NativeTextureAddress;
    void Apply() override;
    void CheckCoordinates(float u, float v) override;
    bool IsWrap() const override { return false; }
};
