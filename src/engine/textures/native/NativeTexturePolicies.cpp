// The small policies of native textures: filter, address and colour operation.
#include "engine/textures/native/NativeTextureAddress.h"
#include "engine/textures/native/NativeTextureColorOp.h"
#include "engine/textures/native/NativeTextureFilter.h"
#include "engine/render/RenderDevice.h"

// Each Apply does nothing when the device pointer is null, as do all the policies below.
void NativeTexturePointFilter::Apply() {
    if (_device != nullptr) _device->SetTextureFilter(gpu::TextureFilter::Point);
}

void NativeTextureLinearFilter::Apply() {
    if (_device != nullptr) _device->SetTextureFilter(gpu::TextureFilter::Linear);
}

void NativeTextureWrapAddress::Apply() {
    if (_device != nullptr) _device->SetTextureAddress(gpu::TextureAddress::Wrap);
}

void NativeTextureClampAddress::Apply() {
    if (_device != nullptr) _device->SetTextureAddress(gpu::TextureAddress::Clamp);
}

// 1/2048 is about 0.00049, so u = 1.0004 passes and u = 1.001 fails; any negative value fails.
void NativeTextureClampAddress::CheckCoordinates(float u, float v) {
    ASSERT(0.0f <= u && u <= 1.0f + 1.0f / 2048);
    ASSERT(0.0f <= v && v <= 1.0f + 1.0f / 2048);
}

void NativeTextureModulateColorOp::Apply() {
    if (_device != nullptr) _device->SetTextureOps(gpu::TextureOp::Modulate, gpu::TextureOp::Modulate);
}

// The colours are added but the alphas are still multiplied, so transparency stays as in Modulate.
void NativeTextureAddColorOp::Apply() {
    if (_device != nullptr) _device->SetTextureOps(gpu::TextureOp::Add, gpu::TextureOp::Modulate);
}

// The colour is modulated, while alpha selects the second argument alone instead of a product.
void NativeTextureNoAlphaColorOp::Apply() {
    if (_device != nullptr) _device->SetTextureOps(gpu::TextureOp::Modulate, gpu::TextureOp::SelectArg2);
}
