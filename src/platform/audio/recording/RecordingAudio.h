#pragma once
#include "platform/audio/Audio.h"

#include <limits>
#include <map>
#include <set>

namespace platform {

// A sound device for tests: it remembers every call and the state each channel was left in,
// and fails the operations, devices and files a test names.
class RecordingAudio : public Audio {
public:
    struct ChannelState {
        AudioHandle sample = 0;  // 0 for a stream
        std::string path;
        bool playing = false;
        bool loop = false;
        float volume = 1.0f;
        float pan = 0.0f;
        int starts = 0;  // Play calls that began it from its start
        std::uint64_t startOrder = 0;
    };
    struct SampleState {
        std::string path;
        int maxChannels = 1;
        std::vector<AudioHandle> channels;
    };

    // Set up by the test:
    std::vector<AudioDeviceInfo> devices{AudioDeviceInfo{"Recording device", true}};
    std::set<int> refusedDevices;  // Init fails for these numbers (DEFAULT_DEVICE included)
    std::set<std::string> missingFiles;
    std::set<std::string> failingCalls;     // names of operations that fail ("Play", "SetVolume", ...)
    std::map<std::string, double> lengths;  // seconds by path
    float spectrumLevel = 0.0f;             // every value GetSpectrum writes
    double secondsUntilUpdate = std::numeric_limits<double>::infinity();  // what SecondsUntilUpdate gives

    // Read by the test:
    std::vector<std::string> calls;  // "Play 5 restart", "SetVolume 5 0.37", ...
    std::map<AudioHandle, ChannelState> channels;
    std::map<AudioHandle, SampleState> samples;
    bool paused = false;
    bool open = false;

    // The handle of the stream or sample loaded from a path, 0 when none.
    AudioHandle StreamOf(const std::string& path) const;
    AudioHandle SampleOf(const std::string& path) const;
    int CountCalls(const std::string& prefix) const;

    std::vector<AudioDeviceInfo> GetDevices() override;
    bool Init(int device, int frequency) override;
    bool Free() override;
    int GetDevice() override { return _device; }
    std::string GetDeviceName() override;
    int GetOutputRate() override { return _rate; }
    bool Pause() override;
    bool Start() override;
    void Update() override {}
    double SecondsUntilUpdate() override { return secondsUntilUpdate; }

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
    // Records the call; false (with the error set) when the test made it fail.
    bool Enter(const std::string& call, const std::string& name);
    ChannelState* FindChannel(AudioHandle handle);
    bool Fail(AudioError error, const std::string& text);

    int _device = 0;
    int _rate = 0;
    AudioHandle _nextHandle = 1;
    std::uint64_t _startCounter = 0;
    AudioError _error = AudioError::Ok;
    std::string _errorText;
};

}  // namespace platform
