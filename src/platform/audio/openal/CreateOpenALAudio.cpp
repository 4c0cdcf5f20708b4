#include "platform/audio/openal/CreateOpenALAudio.h"

#include "platform/audio/openal/OpenALAudio.h"

namespace platform {

std::unique_ptr<Audio> CreateOpenALAudio() { return std::make_unique<OpenALAudio>(); }

}  // namespace platform
