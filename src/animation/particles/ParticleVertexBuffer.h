#pragma once

class VertexBuffer;

// The one vertex buffer every particle system draws through in turn: 1800 vertices, one quad
// of two triangles for each of the at most 300 particles of a system. Refilled by each system's
// draw and drawn as a triangle list.
constexpr int PARTICLE_BUFFER_VERTICES = 1800;

// Makes the shared buffer on the render device; the program calls it once the device exists
// (the render device's deviceCreated hook), and again after a new device.
void CreateParticleVertexBuffer();

// The shared buffer; without a device it holds no vertices and draws nothing.
VertexBuffer& ParticleVertexBuffer();
