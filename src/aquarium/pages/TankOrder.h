#pragma once

// The order in which a tank updates and draws its pieces; a tank scene and the showcase of its
// pieces follow it alike. Pieces of one step keep the order they were given in.

// Updated first to last: the effects, the caustics light, the seven comfort items, the sunlight
// cross-fade, the background, the clients.
enum class TankUpdateStep {
    Effects,
    Caustics,
    Sunlight,
    Feeder,
    Thermoregulator,
    Compressor1,
    Compressor2,
    AquaFilter,
    Medic,
    SunlightCrossFade,
    Background,
    Clients,
};

// Drawn back to front: the back background, the sunlight rays, the caustics, the front background,
// the compressors and the filter, the clients (farthest first), the feeder, the thermometer and
// the medicine box, the effects.
enum class TankDrawStep {
    BackBackground,
    SunlightRays,
    Caustics,
    FrontBackground,
    Compressor1,
    Compressor2,
    AquaFilter,
    Clients,
    Feeder,
    Thermoregulator,
    Medic,
    Effects,
};
