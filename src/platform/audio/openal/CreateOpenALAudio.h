#pragma once
#include "platform/audio/Audio.h"

#include <memory>

namespace platform {

// The real sound device (OpenAL Soft output, libsndfile decoding). Nothing is opened until Init.
// Unless ALSOFT_LOGLEVEL is set, OpenAL's and ALSA's own messages on standard error are turned
// off for the process (the game logs sound failures itself).
std::unique_ptr<Audio> CreateOpenALAudio();

}  // namespace platform
