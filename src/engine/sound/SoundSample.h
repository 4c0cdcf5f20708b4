#pragma once
#include "platform/audio/Audio.h"

#include <string>

namespace Sound {

// A short sound effect as the resource files declare it.
struct SoundSample {
    static constexpr int NO_VOLUME = -1;
    static constexpr int NO_PAN = -101;

    std::string name;
    platform::AudioHandle handle = 0;  // 0 when the file could not be loaded: plays nothing
    int frequency = 0;                 // the file's own rate, kept for reference
    int volume = NO_VOLUME;            // a share (0..100) of the master sound volume
    int pan = NO_PAN;                  // -100..100
    float panFactor = 1.0f;            // scales every pan of this sample

    // Lets std::find look samples up by name.
    bool operator==(const std::string& other) const { return name == other; }
};

}  // namespace Sound
