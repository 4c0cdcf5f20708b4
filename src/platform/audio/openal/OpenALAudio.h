#pragma once
#include "platform/audio/Audio.h"
#include "platform/audio/openal/SoundFile.h"
#include "platform/audio/openal/FrequencyBins.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

namespace platform {

// The sound device on OpenAL Soft: it mixes, libsndfile decodes, kissfft gives the spectrum.
class OpenALAudio : public Audio {
public:
    // A stream keeps this many pieces of this many frames queued: about 0.75 s at 44.1 kHz,
    // plenty for a refill once a frame.
    static constexpr int STREAM_PIECES = 4;
    static constexpr int PIECE_FRAMES = 8192;
    // A stream wants its refill while this much of its queue is still to play: a loop on a busy
    // machine wakes late.
    static constexpr double FEED_MARGIN = 0.25;

    OpenALAudio() = default;
    ~OpenALAudio() override;

    std::vector<AudioDeviceInfo> GetDevices() override;
    bool Init(int device, int frequency) override;
    bool Free() override;
    int GetDevice() override;
    std::string GetDeviceName() override;
    int GetOutputRate() override;
    bool Pause() override;
    bool Start() override;
    void Update() override;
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
    struct Sample {
        ALuint buffer = 0;
        int rate = 0;
        int channelCount = 0;
        std::int64_t frames = 0;
        std::vector<float> mono;  // kept for the spectrum
        int maxChannels = 1;
        std::vector<AudioHandle> channels;
    };
    // One buffer of a stream in the source's queue, with the mono copy of what it holds.
    struct Piece {
        ALuint buffer = 0;
        std::int64_t firstFrame = 0;  // where in the file it starts
        std::vector<float> mono;
        bool wrapped = false;  // read on past the file's end into its start (a loop)
    };
    struct Stream {
        SoundFile file;
        std::vector<ALuint> idle;  // buffers not in the queue
        std::deque<Piece> queued;
        std::int64_t nextFrame = 0;  // the file frame the next piece starts at
        bool atEnd = false;          // nothing more to queue (end of a file played once)
        bool active = false;         // asked to play and not yet drained
    };
    struct Channel {
        ALuint source = 0;
        AudioHandle sample = 0;  // the sample it belongs to, 0 for a stream
        std::unique_ptr<Stream> stream;
        int channelCount = 1;    // of the file
        bool stereoOut = false;  // its buffers are stereo (mono files are doubled) and pan by angles
        int rate = 0;
        float volume = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        bool pausedByUs = false;  // paused by Pause, resumed by Start
        std::uint64_t startOrder = 0;
    };

    bool Fail(AudioError error, const std::string& text);
    bool Succeed();
    // True after an AL call when no AL error is pending; otherwise records it.
    bool CheckAl(const char* what);
    bool RequireDevice();
    Channel* FindChannel(AudioHandle handle);
    Sample* FindSample(AudioHandle handle);
    ALint SourceState(const Channel& channel) const;
    ALenum BufferFormat(int channelCount) const;
    bool UploadBuffer(ALuint buffer, int channelCount, int rate, const float* pcm, std::int64_t frames);
    void NewChannel(Channel& channel, int channelCount, int rate);
    void ApplyPan(Channel& channel, float pan);
    void ApplyGain(Channel& channel);
    void PlaySource(Channel& channel);

    bool FillPiece(Channel& channel, ALuint buffer);
    bool RestartStream(Channel& channel, std::int64_t fromFrame);
    // Queues again from the current position, keeping the source playing or paused.
    bool RequeueFromPosition(Channel& channel);
    void UnqueueProcessed(Channel& channel);
    void UnqueueAll(Channel& channel);
    void FeedStream(Channel& channel);
    double SecondsUntilFeed(Channel& channel);
    std::int64_t StreamFrame(Channel& channel);
    void MonoWindow(Channel& channel, float* window);

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    bool _floatBuffers = false;
    bool _stereoAngles = false;
    bool _paused = false;
    AudioHandle _nextHandle = 1;
    std::uint64_t _startCounter = 0;
    std::map<AudioHandle, Sample> _samples;
    std::map<AudioHandle, Channel> _channels;
    std::unique_ptr<FrequencyBins> _spectrum;
    AudioError _error = AudioError::Ok;
    std::string _errorText;
};

}  // namespace platform
