#pragma once
#include "platform/audio/Audio.h"

#include <string>

namespace Sound {

// A streamed music or voice track with its fade state.
class SoundTrack {
public:
    enum State { FadeIn = 0, FadeOut = 1, Playing = 2, Delayed = 3, Stopped = 4 };

    std::string name;
    std::string tag;                   // from the resource file, not used here
    platform::AudioHandle handle = 0;  // 0 when the stream could not be created: plays nothing
    unsigned int volume = 0;           // the current fade level, before any ducking
    unsigned int fromVolume = 0;       // where the current fade started
    State state = Stopped;
    bool isPlaying = false;
    bool loop = false;
    float counter = 0.0f;  // seconds since the current fade or delay began
    float fadeTime = 0.0f;
    float delayTime = 0.0f;

    // Starts the stream from its beginning at `volume`. Failed calls are reported as failed
    // checks, so inside a catch scope they throw.
    void Play(platform::Audio& audio);
    // Silences and stops the stream.
    void Stop(platform::Audio& audio);
    // Sends a volume of 0..100 to the stream.
    void SendVolume(platform::Audio& audio, unsigned int level) const;

    bool operator==(const std::string& other) const { return name == other; }
};

// Reports a failed sound device call as a failed check: the call's text and the device's reason.
void CheckAudio(bool succeeded, platform::Audio& audio, const char* call, const char* file, int line);
#define CHECK_AUDIO(audio, call) ::Sound::CheckAudio((audio).call, (audio), #call, __FILE__, __LINE__)

}  // namespace Sound
