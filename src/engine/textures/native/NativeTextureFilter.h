/*
 * Sets the texture filtering of stage 0, chosen by the element's "filter" and applied at each
 * bind. Point sampling takes the nearest texel; linear blends neighbours.
 */
#pragma once
#include "core/object/Interface.h"

class RenderDevice;

// Texture filtering of stage 0, chosen by the element's "filter".
class NativeTextureFilter : public Interface {
public:
    explicit NativeTextureFilter(RenderDevice* device) : _device(device) {}
    virtual void Apply() = 0;

protected:
    RenderDevice* _device;
};

class NativeTexturePointFilter : public NativeTextureFilter {
public:
    using NativeTextureFilter::NativeTextureFilter;
    void Apply() override;
};

class NativeTextureLinearFilter : public NativeTextureFilter {
public:
    using NativeTextureFilter::NativeTextureFilter;
    void Apply() override;
};
