#pragma once
#include "animation/particles/ParticleVertexBuffer.h"
#include "engine/render/RenderDevice.h"

// Makes the harness's device as the game makes its own, with the particles' vertex buffer, for
// as long as it lives; then puts back the hooks it found. A fixture holds one as a member, so the
// hooks stand before its SetUp makes the device and go after its TearDown.
class ParticleDeviceHooks {
public:
    ParticleDeviceHooks() : _saved(RenderDevice::Hooks()) {
        RenderDeviceHooks hooks = _saved;
        hooks.deviceCreated = &CreateParticleVertexBuffer;
        RenderDevice::SetHooks(hooks);
    }
    ~ParticleDeviceHooks() { RenderDevice::SetHooks(_saved); }
    ParticleDeviceHooks(const ParticleDeviceHooks&) = delete;
    ParticleDeviceHooks& operator=(const ParticleDeviceHooks&) = delete;

private:
    RenderDeviceHooks _saved;
};
