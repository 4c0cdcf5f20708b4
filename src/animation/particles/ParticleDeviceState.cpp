/*
 * Snapshots the render device's colour, alpha and fog flag for a particle draw, splitting the ARGB
 * colour into its red, green and blue bytes.
 */
#include "animation/particles/ParticleDeviceState.h"

#include "engine/render/RenderDevice.h"

ParticleDeviceState ReadParticleDeviceState() {
    const RenderDevice& device = Render::device;
    const uint32_t argb = device.GetColor();
    ParticleDeviceState state;
    state.red = uint8_t(argb >> 16);
    state.green = uint8_t(argb >> 8);
    state.blue = uint8_t(argb);
    state.alpha = device.GetAlpha();
    state.fog = device.IsFogEnabled();
    return state;
}
