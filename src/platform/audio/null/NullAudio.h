/*
 * Declares the silent Audio backend. Its state is the open flag, the rate given to Init, a handle
 * counter and a map from each issued handle to its kind. Public methods go through the private
 * Check and Add helpers, and most of them end in Fail or Succeed, so GetError describes the last
 * such call.
 */
#pragma once
#include "platform/audio/Audio.h"

#include <map>

namespace platform {

// Plays nothing, but keeps the rules of a real device: handles must come from it, files must
// exist, nothing works before Init. Lengths are 0 and spectra are flat.
class NullAudio : public Audio {
public:
    std::vector<AudioDeviceInfo> GetDevices() override;
    bool Init(int device, int frequency) override;
    bool Free() override;
    int GetDevice() override;
    std::string GetDeviceName() override;
    int GetOutputRate() override;
    bool Pause() override;
    bool Start() override;
    // Nothing is streamed, so there is nothing to refill.
    void Update() override {}
    double SecondsUntilUpdate() override;

    AudioHandle LoadSample(const std::string& path, int maxChannels) override;
    bool GetSampleFrequency(AudioHandle sample, int& frequency) override;
    AudioHandle GetSampleChannel(AudioHandle sample) override;
    bool StopSample(AudioHandle sample) override;
    AudioHandle CreateStream(const std::string& path, bool loop) override;

    bool Play(AudioHandle channel, bool restart) override;
    bool Stop(AudioHandle channel) override;
    bool SetVolume(AudioHandle channel, float volume) override;
    bool SetPan(AudioHandle channel, float pan) override;
    bool SetLoop(AudioHandle channel, bool loop) override;
    bool IsPlaying(AudioHandle channel) override;
    double GetLength(AudioHandle channel) override;
    double GetPosition(AudioHandle channel) override;
    int GetSpectrum(AudioHandle channel, float values[SPECTRUM_VALUES]) override;

    AudioError GetError() override { return _error; }
    std::string GetErrorText() override { return _errorText; }

private:
    // Channel operations accept SampleChannel and Stream handles; sample operations accept only
    // Sample handles.
    enum class Kind { Sample, SampleChannel, Stream };
    bool Fail(AudioError error, const std::string& text);
    bool Succeed();
    bool Check(AudioHandle handle, bool channel);
    AudioHandle Add(Kind kind);

    bool _open = false;
    // Reported both as the output rate and as the frequency of every sample.
    int _rate = 0;
    // Starts at 1 so that 0 can mean failure.
    AudioHandle _nextHandle = 1;
    std::map<AudioHandle, Kind> _handles;
    AudioError _error = AudioError::Ok;
    std::string _errorText;
};

}  // namespace platform
