#pragma once
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundTrack.h"
#include "platform/audio/Audio.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Sound {

// The sound name that data gives for "no sound": every call on it does nothing.
inline constexpr const char* NULL_NAME = "null";

// Plays the game's samples (short effects) and tracks (streamed music and voices) by name:
// per-sample volume and pan, track fades and delayed starts, music ducking while voices speak,
// and two master volumes. Calls that start, stop, fade or set the volume of sound run inside an
// assertion catch scope; the first failure there switches all sound off for the rest of the
// run and the game goes on silently.
class SoundSystemImpl {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr float TIME_OUT = 0.5f;  // the music falls to the low level over this
    static constexpr float TIME_IN = 1.5f;   // and climbs back over this
    static constexpr int OFF = -1;           // StopTrack: sound is switched off
    static constexpr int CAUGHT = -2;        // StopTrack: the stop failed, sound stays on

    SoundSystemImpl();
    ~SoundSystemImpl();
    SoundSystemImpl(const SoundSystemImpl&) = delete;
    SoundSystemImpl& operator=(const SoundSystemImpl&) = delete;

    // The device to play on; not owned. Until one is set (and after nullptr) a silent device
    // stands in. Set it before Init.
    void SetAudio(platform::Audio* audio);

    void Init();
    void Free();
    void Update(float dt);
    // Tops up the device's streams without advancing fades or delays: long loading work calls it
    // between frames, so the music does not run dry while the game loads.
    void FeedStreams();
    void Pause();
    void Resume();

    void AddSample(const std::string& name, const std::string& path, int mix, int volume, int pan, float panFactor);
    void AddSampleAlias(const std::string& name, const std::string& sampleName);
    void AddTrack(const std::string& name, const std::string& tag, const std::string& path);

    void PlaySamplePanned(const std::string& name, int pan, bool loop);
    void PlaySample(const std::string& name);
    void StopSample(const std::string& name);
    void StopAllSamples();

    void PlayTrack(const std::string& name, bool loop);
    void FadeInTrack(const std::string& name, float time, bool loop);
    void FadeOutTrack(const std::string& name, float time);
    void FadeOutAllTracks(float time);
    void DelayPlayTrack(const std::string& name, float delayTime, float fadeTime, bool loop);
    int StopTrack(const std::string& name);
    void SetTrackVolume(const std::string& name, int volume);
    float GetTrackLength(const std::string& name);
    // Fills 256 magnitudes; returns half the bytes written (512), or -1.
    int GetTrackSpectrum(const std::string& name, float* buffer);

    void SetSoundVolume(int volume);
    void SetMusicVolume(int volume);
    void SetLowVolumeTime(float time, float level);
    void EndLowVolume();
    // The last ducking asked for: its length and the music's level during it.
    float GetLowVolumeTime() const { return _lowVolumeTime; }
    float GetLowVolumeLevel() const { return _lowLevelVolume; }

    // The record of that name, nullptr (reported) when there is none.
    SoundSample* FindSample(const std::string& name);
    SoundTrack* FindTrack(const std::string& name);

    bool IsOff() const { return _isOff; }
    // Whether a track fades or waits on its delay, or the music is ducked: the volumes change
    // with every update, so the frame loop must not sleep through them.
    bool IsChanging() const;
    // How long the streams play on before they must be fed (infinity when none plays): a frame
    // loop that sleeps wakes by then.
    double SecondsUntilFeed() const { return _audio->SecondsUntilUpdate(); }
    int GetSoundVolume() const { return _soundVolume; }
    int GetMusicVolume() const { return _musicVolume; }

private:
    // Runs work inside a catch scope; a failed check there switches sound off. False then.
    bool Guarded(const std::function<void()>& work);
    bool InitDevice(const std::vector<platform::AudioDeviceInfo>& devices);
    void UpdateTrack(SoundTrack& track, float dt);
    float DuckingFactor() const;
    void StopSampleGuarded(const std::string& name);
    void StartFadeOut(SoundTrack& track, float time);
    // Volumes from callers are reported when out of range, then kept to what a device accepts:
    // a bad script value must not switch all sound off through a refused device call.
    static int ClampPercent(int volume);

    std::vector<SoundSample> _samples;
    std::vector<SoundTrack> _tracks;
    float _lowVolumeTime = 0.0f;
    float _lowVolumeTimeCounter = 0.0f;
    float _lowLevelVolume = 0.0f;
    // A ducked volume was sent and the tracks have not had their own volume back since.
    bool _ducked = false;
    std::map<std::string, platform::AudioHandle> _channels;  // the channel each sample started last
    int _soundVolume = 75;
    int _musicVolume = 75;
    bool _isOff = false;
    int _createdTracks = 0;
    std::unique_ptr<platform::Audio> _silentAudio;
    platform::Audio* _audio;
};

// The game's one sound system.
extern SoundSystemImpl soundSystem;

}  // namespace Sound
