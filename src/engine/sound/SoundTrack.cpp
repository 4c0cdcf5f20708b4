#include "engine/sound/SoundTrack.h"

#include "core/report/ReportError.h"

namespace Sound {

void CheckAudio(bool succeeded, platform::Audio& audio, const char* call, const char* file, int line) {
    if (!succeeded) ReportError("Assertion failed", std::string(call) + " (" + audio.GetErrorText() + ")", file, line);
}

void SoundTrack::Play(platform::Audio& audio) {
    ASSERT(!isPlaying);
    // A track whose file failed to load was reported when it was added; playing it is silence,
    // not a device failure that would switch all sound off.
    if (handle == 0) return;
    isPlaying = true;
    CHECK_AUDIO(audio, Play(handle, true));
    CHECK_AUDIO(audio, SetLoop(handle, loop));
    SendVolume(audio, volume);
}

void SoundTrack::Stop(platform::Audio& audio) {
    isPlaying = false;
    if (handle == 0) return;
    CHECK_AUDIO(audio, SetVolume(handle, 0.0f));
    CHECK_AUDIO(audio, Stop(handle));
}

void SoundTrack::SendVolume(platform::Audio& audio, unsigned int level) const {
    if (handle == 0) return;
    CHECK_AUDIO(audio, SetVolume(handle, level / 100.0f));
}

}  // namespace Sound
