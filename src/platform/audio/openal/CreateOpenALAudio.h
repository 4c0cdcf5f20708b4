#pragma once
#include "platform/audio/Audio.h"

#include <memory>

namespace platform {

// The real sound device (OpenAL Soft output, libsndfile decoding). Nothing is opened until Init.
std::unique_ptr<Audio> CreateOpenALAudio();

}  // namespace platform
