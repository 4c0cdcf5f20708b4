// The small policies of native textures: filter, address and colour operation.
#include "engine/textures/NativeTextureAddress.h"
#include "engine/textures/NativeTextureColorOp.h"
#include "engine/textures/NativeTextureFilter.h"
#include "engine/render/RenderDevice.h"

namespace {

// Shared guard: with no render device or no GPU device, each Apply below does nothing.
gpu::GpuDevice* DrawingDevice(RenderDevice* device) { return device != nullptr ? device->_d3dDevice : nullptr; }

}  // namespace

void NativeTexturePointFilter::Apply() {
    if (gpu::GpuDevice* d3d = DrawingDevice(_device)) d3d->SetTextureFilter(gpu::TextureFilter::Point);
}

void NativeTextureLinearFilter::Apply() {
    if (gpu::GpuDevice* d3d = DrawingDevice(_device)) d3d->SetTextureFilter(gpu::TextureFilter::Linear);
}

void NativeTextureWrapAddress::Apply() {
    if (gpu::GpuDevice* d3d = DrawingDevice(_device)) d3d->SetTextureAddress(gpu::TextureAddress::Wrap);
}

void NativeTextureClampAddress::Apply() {
    if (gpu::GpuDevice* d3d = DrawingDevice(_device)) d3d->SetTextureAddress(gpu::TextureAddress::Clamp);
}

// The upper bound lets a coordinate up to 1 + 1/2048 (about 1.000488) pass, while anything below 0
// fails.
void NativeTextureClampAddress::CheckCoordinates(float u, float v) {
    ASSERT(0.0f <= u && u <= 1.0f + 1.0f / 2048);
    ASSERT(0.0f <= v && v <= 1.0f + 1.0f / 2048);
}

// Colour and alpha are both multiplied, so the vertex colour tints the texture and its alpha
// scales the texture's.
void NativeTextureModulateColorOp::Apply() {
    if (gpu::GpuDevice* d3d = DrawingDevice(_device)) {
        d3d->SetColorOp(gpu::TextureOp::Modulate);
        d3d->SetAlphaOp(gpu::TextureOp::Modulate);
    }
}

// Colour is added, but alpha is still multiplied, so the texture's transparency still applies.
void NativeTextureAddColorOp::Apply() {
    if (gpu::GpuDevice* d3d = DrawingDevice(_device)) {
        d3d->SetColorOp(gpu::TextureOp::Add);
        d3d->SetAlphaOp(gpu::TextureOp::Modulate);
    }
}

// Colour is multiplied as with modulate, but alpha is the second argument alone rather than a
// product with the texture's.
void NativeTextureNoAlphaColorOp::Apply() {
    if (gpu::GpuDevice* d3d = DrawingDevice(_device)) {
        d3d->SetColorOp(gpu::TextureOp::Modulate);
        d3d->SetAlphaOp(gpu::TextureOp::SelectArg2);
    }
}
