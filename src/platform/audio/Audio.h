#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Samples, sample channels and streams share one handle space; 0 is never a valid handle.
using AudioHandle = std::uint32_t;

struct AudioDeviceInfo {
    std::string name;
    bool enabled = true;
};

// What went wrong in the last call that failed. The text beside it (GetErrorText) is the
// library's own wording where a library reported the failure.
enum class AudioError {
    Ok = 0,
    NotInitialised,  // Init has not succeeded yet
    AlreadyInitialised,
    NoDevice,   // the device number is not in the list
    Device,     // the output device or its context refused
    Handle,     // not a live handle of the asked kind
    File,       // the file is missing or cannot be decoded
    Format,     // decodable, but not a layout we can play (more than two channels)
    Parameter,  // a value out of range
    Memory,
    Unknown,
};

// The narrow sound device the game needs: samples with several simultaneous channels each,
// streamed tracks (several may play at once), volume, pan, looping, length, position, global
// pause and resume, and a 512-point spectrum of what a channel is playing. Streams are refilled
// by Update, which the game calls once a frame; a backend starts no thread of its own.
class Audio {
public:
    static constexpr int DEFAULT_DEVICE = -1;
    static constexpr int SPECTRUM_VALUES = 256;  // magnitudes of a 512-point transform
    static constexpr int SPECTRUM_BYTES = SPECTRUM_VALUES * 4;

    virtual ~Audio() = default;

    // Output devices in the order the system lists them; device numbers count from 1.
    virtual std::vector<AudioDeviceInfo> GetDevices() = 0;
    // Opens a device (DEFAULT_DEVICE or a number from GetDevices) at the given output rate.
    virtual bool Init(int device, int frequency) = 0;
    // Closes the device; every handle becomes invalid.
    virtual bool Free() = 0;
    // The number of the open device in GetDevices (0 when it is not listed), its name and the
    // rate the device really mixes at.
    virtual int GetDevice() = 0;
    virtual std::string GetDeviceName() = 0;
    virtual int GetOutputRate() = 0;

    // Pauses everything that plays; Start resumes exactly what Pause stopped. Channels started
    // while paused wait for Start as well.
    virtual bool Pause() = 0;
    virtual bool Start() = 0;
    // Keeps the streams fed; call once a frame.
    virtual void Update() = 0;
    // How long the caller may go without Update before a playing stream needs it (a refill
    // before its queue runs dry, or its end): a frame loop that sleeps wakes by then. A
    // device that needs no Update gives infinity.
    virtual double SecondsUntilUpdate() = 0;

    // Decodes a whole file into memory; at most maxChannels of its channels sound at once.
    virtual AudioHandle LoadSample(const std::string& path, int maxChannels) = 0;
    virtual bool GetSampleFrequency(AudioHandle sample, int& frequency) = 0;
    // A channel of the sample, reset to full volume, centre pan and no loop: a free one, or the
    // one started longest ago when all are busy (it is stopped first).
    virtual AudioHandle GetSampleChannel(AudioHandle sample) = 0;
    // Stops every channel of the sample.
    virtual bool StopSample(AudioHandle sample) = 0;

    // Opens a file for streaming; it is decoded piece by piece while it plays.
    virtual AudioHandle CreateStream(const std::string& path, bool loop) = 0;

    // Channel operations take sample channels and streams alike.
    virtual bool Play(AudioHandle channel, bool restart) = 0;
    virtual bool Stop(AudioHandle channel) = 0;
    virtual bool SetVolume(AudioHandle channel, float volume) = 0;  // 0..1
    virtual bool SetPan(AudioHandle channel, float pan) = 0;        // -1 (left)..1 (right)
    virtual bool SetLoop(AudioHandle channel, bool loop) = 0;
    virtual bool IsPlaying(AudioHandle channel) = 0;      // playing or paused by Pause
    virtual double GetLength(AudioHandle channel) = 0;    // seconds, -1 on failure
    virtual double GetPosition(AudioHandle channel) = 0;  // seconds, -1 on failure
    // Magnitudes of a Hann-windowed 512-point transform of the channel's mono mix from its
    // current position; returns SPECTRUM_BYTES, or -1 on failure. A full-scale sine reads
    // about 0.5 in its bin.
    virtual int GetSpectrum(AudioHandle channel, float values[SPECTRUM_VALUES]) = 0;

    virtual AudioError GetError() = 0;
    virtual std::string GetErrorText() = 0;
};

// A device that accepts everything and plays nothing: the fallback when no output opens.
std::unique_ptr<Audio> CreateNullAudio();

}  // namespace platform
