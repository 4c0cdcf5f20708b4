#pragma once
#include "core/object/Interface.h"

class RenderDevice;

// Colour and alpha operation of stage 0, chosen by the element's "colorOp".
class NativeTextureColorOp : public Interface {
public:
    explicit NativeTextureColorOp(RenderDevice* device) : _device(device) {}
    virtual void Apply() = 0;

protected:
    RenderDevice* _device;
};

// Texture times vertex colour, alpha likewise.
class NativeTextureModulateColorOp : public NativeTextureColorOp {
public:
    using NativeTextureColorOp::NativeTextureColorOp;
    void Apply() override;
};

// Texture plus vertex colour; alpha multiplied.
class NativeTextureAddColorOp : public NativeTextureColorOp {
public:
    using NativeTextureColorOp::NativeTextureColorOp;
    void Apply() override;
};

// Colour multiplied; the texture's alpha is ignored, the vertex alpha alone counts.
class NativeTextureNoAlphaColorOp : public NativeTextureColorOp {
public:
    using NativeTextureColorOp::NativeTextureColorOp;
    void Apply() override;
};
