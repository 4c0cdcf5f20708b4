#include "animation/particles/ParticleDeviceState.h"

#include "engine/render/RenderDevice.h"

namespace {

// The render device is moving from public state fields to queries. Each reading takes the
// device's query where it has one (the first overload wins on the exact int argument) and its
// field otherwise; the body of the unused form is never instantiated.
template <class Device>
auto ColorOf(const Device& device, int) -> decltype(device.GetColor()) {
    return device.GetColor();
}
template <class Device>
uint32_t ColorOf(const Device& device, long) {
    return device._color;
}

template <class Device>
auto AlphaOf(const Device& device, int) -> decltype(device.GetAlpha()) {
    return device.GetAlpha();
}
template <class Device>
float AlphaOf(const Device& device, long) {
    return device._alphaStack.empty() ? 1.0f : device._alphaStack.top();
}

template <class Device>
auto FogOf(const Device& device, int) -> decltype(device.IsFogEnabled()) {
    return device.IsFogEnabled();
}
template <class Device>
bool FogOf(const Device& device, long) {
    return device._isFogEnabled;
}

}  // namespace

ParticleDeviceState ReadParticleDeviceState() {
    const RenderDevice& device = Render::device;
    const uint32_t argb = ColorOf(device, 0);
    ParticleDeviceState state;
    state.red = uint8_t(argb >> 16);
    state.green = uint8_t(argb >> 8);
    state.blue = uint8_t(argb);
    state.alpha = AlphaOf(device, 0);
    state.fog = FogOf(device, 0);
    return state;
}
