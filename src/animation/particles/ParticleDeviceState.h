#pragma once
#include <cstdint>

// What a particle draw reads of the render device before it draws.
struct ParticleDeviceState {
    uint8_t red = 255, green = 255, blue = 255;  // the current colour's bytes
    float alpha = 1.0f;                          // the alpha in force, 0..1
    bool fog = false;                            // the device's fog flag
};

ParticleDeviceState ReadParticleDeviceState();
