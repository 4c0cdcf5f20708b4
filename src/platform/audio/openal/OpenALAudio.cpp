/*
 * Implements the Audio interface on OpenAL, using SoundFile for decoding and FrequencyBins for
 * spectra. A sample is decoded once into a buffer plus a mono copy, and each of its channels is a
 * separate source sharing that buffer. A stream is a source fed from a queue of buffers read from
 * its file. Channels and samples live in separate maps keyed by handles from one counter. Most
 * calls start with RequireDevice and end in Fail or Succeed, with CheckAl turning pending OpenAL
 * errors into an AudioError. Pause and Start mark channels with pausedByUs, so that Start resumes
 * only what Pause held.
 */
#include "platform/audio/openal/OpenALAudio.h"

#include "platform/system/LoadedLibraries.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Reads a list of names each ended by a NUL, the whole ended by a second NUL.
std::vector<std::string> SplitNameList(const ALCchar* list) {
    // Each step takes the string up to its NUL and skips past it. The loop ends at the empty
    // string that the second NUL produces, or at once on a null list. Example: "A\0B\0\0" gives A,
    // then B.
    std::vector<std::string> names;
    while (list != nullptr && *list != '\0') {
        names.emplace_back(list);
        list += names.back().size() + 1;
    }
    return names;
}

bool IsEnumerateAllPresent() { return alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE; }

// Only these three codes have a matching AudioError; any other code, such as AL_INVALID_OPERATION,
// becomes Unknown.
AudioError ErrorOfAl(ALenum error) {
    switch (error) {
        case AL_OUT_OF_MEMORY:
            return AudioError::Memory;
        case AL_INVALID_NAME:
            return AudioError::Handle;
        case AL_INVALID_VALUE:
            return AudioError::Parameter;
        default:
            return AudioError::Unknown;
    }
}

}  // namespace

// Closes the device if the owner did not, releasing the sources, the buffers and the context.
OpenALAudio::~OpenALAudio() {
    if (_device != nullptr) Free();
}

bool OpenALAudio::Fail(AudioError error, const std::string& text) {
    _error = error;
    _errorText = text;
    return false;
}

bool OpenALAudio::Succeed() {
    _error = AudioError::Ok;
    _errorText.clear();
    return true;
}

// Reads and clears OpenAL's pending error. If there is one, it is recorded with the library's
// text, prefixed by what.
bool OpenALAudio::CheckAl(const char* what) {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    const ALchar* text = alGetString(error);
    return Fail(ErrorOfAl(error), std::string(what) + ": " + (text != nullptr ? text : "unknown error"));
}

bool OpenALAudio::RequireDevice() {
    if (_device == nullptr) return Fail(AudioError::NotInitialised, "The sound device is not open");
    alGetError();  // a pending error of an unchecked call must not fail the next checked one
    return true;
}

// Samples and channels share one handle counter but sit in separate maps, so a sample handle is
// not found here.
OpenALAudio::Channel* OpenALAudio::FindChannel(AudioHandle handle) {
    auto it = _channels.find(handle);
    if (it == _channels.end()) {
        Fail(AudioError::Handle, "Not a channel handle: " + std::to_string(handle));
        return nullptr;
    }
    return &it->second;
}

OpenALAudio::Sample* OpenALAudio::FindSample(AudioHandle handle) {
    auto it = _samples.find(handle);
    if (it == _samples.end()) {
        Fail(AudioError::Handle, "Not a sample handle: " + std::to_string(handle));
        return nullptr;
    }
    return &it->second;
}

ALint OpenALAudio::SourceState(const Channel& channel) const {
    ALint state = AL_INITIAL;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    return state;
}

// ---- device ----

std::vector<AudioDeviceInfo> OpenALAudio::GetDevices() {
    std::vector<std::string> names;
    // Without either enumeration extension the list stays empty, and then only DEFAULT_DEVICE can
    // be opened.
    if (IsEnumerateAllPresent())
        names = SplitNameList(alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER));
    else if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") == ALC_TRUE)
        names = SplitNameList(alcGetString(nullptr, ALC_DEVICE_SPECIFIER));
    std::vector<AudioDeviceInfo> devices;
    for (auto& name : names) devices.push_back(AudioDeviceInfo{name, true});
    return devices;
}

bool OpenALAudio::Init(int device, int frequency) {
    if (_device != nullptr) return Fail(AudioError::AlreadyInitialised, "The sound device is already open");
    if (frequency <= 0) return Fail(AudioError::Parameter, "Bad output rate " + std::to_string(frequency));
    std::string name;
    if (device != DEFAULT_DEVICE) {
        std::vector<AudioDeviceInfo> devices = GetDevices();
        // Device numbers count from 1. Example: with two devices listed, 2 opens devices[1] and 3
        // fails with NoDevice.
        if (device < 1 || device > static_cast<int>(devices.size()))
            return Fail(AudioError::NoDevice, "No sound device number " + std::to_string(device));
        name = devices[device - 1].name;
    }
    // A null name asks OpenAL for its default device.
    _device = alcOpenDevice(device == DEFAULT_DEVICE ? nullptr : name.c_str());
    if (_device == nullptr) {
        // OpenAL gives no reason for a device it cannot open, only an error code whose text
        // ("Out of Memory") reads like a different fault.
        const ALCenum code = alcGetError(nullptr);
        const ALCchar* text = alcGetString(nullptr, code);
        return Fail(AudioError::Device, std::string("alcOpenDevice: the device cannot be opened (ALC error: ") +
                                            (text != nullptr ? text : "unknown") + ")");
    }
    // Every channel of every sample is a source of its own, so ask for more than the usual 256.
    const ALCint attributes[] = {ALC_FREQUENCY, frequency, ALC_MONO_SOURCES, 480, ALC_STEREO_SOURCES, 32, 0};
    _context = alcCreateContext(_device, attributes);
    // On failure, both the context and the device are released and reset, so the object is closed
    // again and Init may be retried.
    if (_context == nullptr || alcMakeContextCurrent(_context) != ALC_TRUE) {
        const ALCchar* text = alcGetString(_device, alcGetError(_device));
        std::string message = std::string("alcCreateContext: ") + (text != nullptr ? text : "");
        if (_context != nullptr) alcDestroyContext(_context);
        alcCloseDevice(_device);
        _context = nullptr;
        _device = nullptr;
        return Fail(AudioError::Device, message);
    }
    // The back end the device loaded stays until exit, with what it keeps (see the header).
    KeepLoadedLibrariesUntilExit();
    // Channels are placed at unit distance only to pan them; distance must not attenuate.
    alDistanceModel(AL_NONE);
    // Without float buffers, UploadBuffer converts to 16-bit integers. Without stereo angles, mono
    // stays mono and is panned by its position.
    _floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    _stereoAngles = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
    // The spectrum helper exists only while the device is open; GetSpectrum relies on it being
    // there once RequireDevice passes.
    _spectrum = std::make_unique<FrequencyBins>();
    _paused = false;
    return Succeed();
}

bool OpenALAudio::Free() {
    if (_device == nullptr) return Fail(AudioError::NotInitialised, "The sound device is not open");
    // Each source is stopped and detached from its buffer before it is deleted. A stream's queued
    // buffers are moved back to its idle list, so a single call deletes all of them.
    for (auto& entry : _channels) {
        Channel& channel = entry.second;
        alSourceStop(channel.source);
        alSourcei(channel.source, AL_BUFFER, 0);
        alDeleteSources(1, &channel.source);
        if (channel.stream) {
            for (Piece& piece : channel.stream->queued) channel.stream->idle.push_back(piece.buffer);
            alDeleteBuffers(static_cast<ALsizei>(channel.stream->idle.size()), channel.stream->idle.data());
        }
    }
    // Sample buffers are deleted only after every source that used them is gone.
    for (auto& entry : _samples) alDeleteBuffers(1, &entry.second.buffer);
    _channels.clear();
    _samples.clear();
    // The context is released from being current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
    _context = nullptr;
    _device = nullptr;
    _spectrum.reset();
    _paused = false;
    return Succeed();
}

std::string OpenALAudio::GetDeviceName() {
    if (!RequireDevice()) return std::string();
    const ALCchar* name =
        alcGetString(_device, IsEnumerateAllPresent() ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    Succeed();
    return name != nullptr ? name : "";
}

int OpenALAudio::GetDevice() {
    // When the device is closed, GetDeviceName sets the error and this returns 0. Otherwise the
    // name is matched against GetDevices to give its 1-based number, or 0 when it is not listed.
    std::string name = GetDeviceName();
    if (_device == nullptr) return 0;
    std::vector<AudioDeviceInfo> devices = GetDevices();
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

int OpenALAudio::GetOutputRate() {
    if (!RequireDevice()) return 0;
    ALCint rate = 0;
    alcGetIntegerv(_device, ALC_FREQUENCY, 1, &rate);
    Succeed();
    return rate;
}

bool OpenALAudio::Pause() {
    if (!RequireDevice()) return false;
    for (auto& entry : _channels) {
        Channel& channel = entry.second;
        // A stream waiting for a refill is held too, so Update does not restart it.
        bool waitingStream = channel.stream && channel.stream->active;
        if (SourceState(channel) == AL_PLAYING) {
            alSourcePause(channel.source);
            channel.pausedByUs = true;
        } else if (waitingStream) {
            channel.pausedByUs = true;
        }
    }
    // While _paused is set, PlaySource pauses any channel started, so it waits for Start with the
    // rest.
    _paused = true;
    return CheckAl("alSourcePause") && Succeed();
}

bool OpenALAudio::Start() {
    if (!RequireDevice()) return false;
    _paused = false;
    for (auto& entry : _channels) {
        Channel& channel = entry.second;
        // Stop, StopSample and GetSampleChannel clear pausedByUs, so channels the caller handled
        // in the meantime are left as they are.
        if (!channel.pausedByUs) continue;
        channel.pausedByUs = false;
        // A stream that was only held while waiting for a refill is not AL_PAUSED, so it is not
        // played here.
        if (SourceState(channel) == AL_PAUSED) alSourcePlay(channel.source);
    }
    return CheckAl("alSourcePlay") && Succeed();
}

// ---- samples ----

ALenum OpenALAudio::BufferFormat(int channelCount) const {
    // Uses 32-bit float formats when AL_EXT_FLOAT32 is present, else 16-bit; only one or two
    // channels reach here.
    if (_floatBuffers) return channelCount == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
    return channelCount == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

bool OpenALAudio::UploadBuffer(ALuint buffer, int channelCount, int rate, const float* pcm, std::int64_t frames) {
    // Mono is played as stereo with both sides equal: OpenAL would pan a mono source by its
    // own law, a centred one reaching each speaker at about 0.6 of its level.
    std::vector<float> doubled;
    if (channelCount == 1 && _stereoAngles) {
        doubled.resize(static_cast<size_t>(frames) * 2);
        for (std::int64_t i = 0; i < frames; ++i) doubled[2 * i] = doubled[2 * i + 1] = pcm[i];
        pcm = doubled.data();
        channelCount = 2;
    }
    // count is the number of interleaved values: frames times channels, with doubled mono counted
    // as two.
    size_t count = static_cast<size_t>(frames * channelCount);
    if (_floatBuffers) {
        alBufferData(buffer, BufferFormat(channelCount), pcm, static_cast<ALsizei>(count * sizeof(float)), rate);
    } else {
        std::vector<std::int16_t> shorts(count);
        for (size_t i = 0; i < count; ++i)
            shorts[i] = static_cast<std::int16_t>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767.0f));
        alBufferData(buffer, BufferFormat(channelCount), shorts.data(),
            static_cast<ALsizei>(count * sizeof(std::int16_t)), rate);
    }
    return CheckAl("alBufferData");
}

// Averages the two sides of interleaved stereo and returns mono unchanged. Example: left 0.8 and
// right 0.2 give 0.5.
static std::vector<float> MonoMix(const std::vector<float>& pcm, int channelCount) {
    if (channelCount == 1) return pcm;
    std::vector<float> mono(pcm.size() / channelCount);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (pcm[2 * i] + pcm[2 * i + 1]);
    return mono;
}

static std::string ChannelCountText(const std::string& path, int count) {
    return path + ": " + std::to_string(count) + " channels, only mono and stereo can play";
}

AudioHandle OpenALAudio::LoadSample(const std::string& path, int maxChannels) {
    if (!RequireDevice()) return 0;
    if (maxChannels < 1) {
        Fail(AudioError::Parameter, "A sample needs at least one channel");
        return 0;
    }
    SoundFile file;
    if (!file.Open(path)) {
        Fail(AudioError::File, file.ErrorText());
        return 0;
    }
    if (file.Channels() < 1 || file.Channels() > 2) {
        Fail(AudioError::Format, ChannelCountText(path, file.Channels()));
        return 0;
    }
    // ReadAll gives interleaved floats, so the frame count is the number of values divided by the
    // channel count.
    std::vector<float> pcm = file.ReadAll();
    Sample sample;
    sample.rate = file.Rate();
    sample.channelCount = file.Channels();
    sample.frames = static_cast<std::int64_t>(pcm.size()) / sample.channelCount;
    sample.maxChannels = maxChannels;
    alGenBuffers(1, &sample.buffer);
    if (!CheckAl("alGenBuffers")) return 0;
    if (!UploadBuffer(sample.buffer, sample.channelCount, sample.rate, pcm.data(), sample.frames)) {
        alDeleteBuffers(1, &sample.buffer);
        return 0;
    }
    // GetSpectrum reads this mono copy for sample channels.
    sample.mono = MonoMix(pcm, sample.channelCount);
    AudioHandle handle = _nextHandle++;
    _samples.emplace(handle, std::move(sample));
    Succeed();
    return handle;
}

bool OpenALAudio::GetSampleFrequency(AudioHandle handle, int& frequency) {
    if (!RequireDevice()) return false;
    Sample* sample = FindSample(handle);
    if (sample == nullptr) return false;
    frequency = sample->rate;
    return Succeed();
}

AudioHandle OpenALAudio::GetSampleChannel(AudioHandle handle) {
    if (!RequireDevice()) return 0;
    Sample* sample = FindSample(handle);
    if (sample == nullptr) return 0;
    AudioHandle chosen = 0;
    // The first choice is an existing channel that is neither playing nor paused.
    for (AudioHandle candidate : sample->channels) {
        ALint state = SourceState(_channels[candidate]);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            chosen = candidate;
            break;
        }
    }
    // Failing that, a new source sharing the sample's buffer is made, as long as the sample has
    // fewer channels than maxChannels.
    if (chosen == 0 && static_cast<int>(sample->channels.size()) < sample->maxChannels) {
        Channel channel;
        alGenSources(1, &channel.source);
        if (!CheckAl("alGenSources")) return 0;
        alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(sample->buffer));
        channel.sample = handle;
        NewChannel(channel, sample->channelCount, sample->rate);
        chosen = _nextHandle++;
        _channels.emplace(chosen, std::move(channel));
        sample->channels.push_back(chosen);
    }
    // When every channel is busy, the one with the smallest startOrder is reused and stopped
    // below. Example: of channels started third and fifth, the third is taken.
    if (chosen == 0) {
        chosen = *std::min_element(sample->channels.begin(), sample->channels.end(),
            [this](AudioHandle a, AudioHandle b) { return _channels[a].startOrder < _channels[b].startOrder; });
    }
    // Whichever channel is chosen, it is reset to stopped, rewound, not looping, at full volume
    // and at centre pan.
    Channel& channel = _channels[chosen];
    alSourceStop(channel.source);
    alSourceRewind(channel.source);
    channel.pausedByUs = false;
    channel.loop = false;
    alSourcei(channel.source, AL_LOOPING, AL_FALSE);
    channel.volume = 1.0f;
    ApplyPan(channel, 0.0f);
    if (!CheckAl("GetSampleChannel")) return 0;
    Succeed();
    return chosen;
}

bool OpenALAudio::StopSample(AudioHandle handle) {
    if (!RequireDevice()) return false;
    Sample* sample = FindSample(handle);
    if (sample == nullptr) return false;
    for (AudioHandle channelHandle : sample->channels) {
        Channel& channel = _channels[channelHandle];
        alSourceStop(channel.source);
        channel.pausedByUs = false;
    }
    return CheckAl("alSourceStop") && Succeed();
}

// ---- channels ----

void OpenALAudio::NewChannel(Channel& channel, int channelCount, int rate) {
    channel.channelCount = channelCount;
    // stereoOut means the source has two sides to angle: either a stereo file, or mono that
    // UploadBuffer doubled because stereo angles are available.
    channel.stereoOut = channelCount == 2 || _stereoAngles;
    channel.rate = rate;
    channel.volume = 1.0f;
    ApplyPan(channel, 0.0f);
}

void OpenALAudio::ApplyPan(Channel& channel, float pan) {
    channel.pan = pan;
    if (channel.stereoOut) {
        // The two sides sit at +-30 degrees, where a stereo output has its speakers. Panning
        // turns the far side toward the near one; ApplyGain takes the doubled near side back,
        // so a full pan leaves the near side at its own level and the far one silent.
        const float sixth = 3.14159265f / 6;
        float angles[2] = {sixth, -sixth};
        // Example: pan 0.5 moves the left side from +30 to 0 degrees and leaves the right side at
        // -30. Pan -1 turns the right side to +30, onto the left.
        if (pan > 0)
            angles[0] = sixth - pan * 2 * sixth;
        else
            angles[1] = -sixth - pan * 2 * sixth;
        if (_stereoAngles) alSourcefv(channel.source, AL_STEREO_ANGLES, angles);
    } else {
        // A mono source on the unit circle in front of the listener.
        alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Example: pan 0 places the source straight ahead at (0, 0, -1); pan 1 places it at (1, 0,
        // 0), fully right.
        alSource3f(channel.source, AL_POSITION, pan, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - pan * pan)));
    }
    ApplyGain(channel);
}

void OpenALAudio::ApplyGain(Channel& channel) {
    // Example: pan 0.5 gives a share of 1/1.5, about 0.67, which offsets the near side being
    // doubled as both sides turn toward it.
    float share = channel.stereoOut && _stereoAngles ? 1.0f / (1.0f + std::fabs(channel.pan)) : 1.0f;
    alSourcef(channel.source, AL_GAIN, channel.volume * share);
}

void OpenALAudio::PlaySource(Channel& channel) {
    alSourcePlay(channel.source);
    // startOrder rises with every play; GetSampleChannel uses it to find the channel started
    // longest ago.
    channel.startOrder = ++_startCounter;
    if (_paused) {
        // Output is paused: the channel starts with everything else on Start.
        alSourcePause(channel.source);
        channel.pausedByUs = true;
    }
}

bool OpenALAudio::Play(AudioHandle handle, bool restart) {
    if (!RequireDevice()) return false;
    Channel* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    ALint state = SourceState(*channel);
    if (channel->stream) {
        Stream& stream = *channel->stream;
        // A restart, or a stream that is not active, is restarted from frame 0 when restarting or
        // after its end, and otherwise from nextFrame where Stop left it.
        if (restart || !stream.active) {
            std::int64_t from = (restart || stream.atEnd) ? 0 : stream.nextFrame;
            if (!RestartStream(*channel, from)) return false;
            stream.active = true;
            PlaySource(*channel);
        } else if (state != AL_PLAYING && !(_paused && channel->pausedByUs)) {
            channel->pausedByUs = false;
            PlaySource(*channel);
        }
    } else if (restart || (state != AL_PLAYING && state != AL_PAUSED)) {
        alSourceStop(channel->source);
        alSourceRewind(channel->source);
        PlaySource(*channel);
    } else if (state == AL_PAUSED && !_paused) {
        channel->pausedByUs = false;
        PlaySource(*channel);
    }
    return CheckAl("alSourcePlay") && Succeed();
}

bool OpenALAudio::Stop(AudioHandle handle) {
    if (!RequireDevice()) return false;
    Channel* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    if (channel->stream) {
        // A stopped stream keeps its position, so Play without restart goes on from there.
        Stream& stream = *channel->stream;
        // The position is taken before the source is stopped and its queue emptied. The file is
        // then moved back to that position, so the next refill reads from there.
        std::int64_t position = StreamFrame(*channel);
        alSourceStop(channel->source);
        UnqueueAll(*channel);
        stream.atEnd = false;
        stream.active = false;
        stream.nextFrame = position;
        stream.file.Seek(position);
    } else {
        alSourceStop(channel->source);
    }
    channel->pausedByUs = false;
    return CheckAl("alSourceStop") && Succeed();
}

bool OpenALAudio::SetVolume(AudioHandle handle, float volume) {
    if (!RequireDevice()) return false;
    Channel* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    // Written as a negated range test, this also rejects NaN.
    if (!(volume >= 0.0f && volume <= 1.0f))
        return Fail(AudioError::Parameter, "Volume out of range: " + std::to_string(volume));
    channel->volume = volume;
    ApplyGain(*channel);
    return CheckAl("alSourcef(AL_GAIN)") && Succeed();
}

bool OpenALAudio::SetPan(AudioHandle handle, float pan) {
    if (!RequireDevice()) return false;
    Channel* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    if (!(pan >= -1.0f && pan <= 1.0f)) return Fail(AudioError::Parameter, "Pan out of range: " + std::to_string(pan));
    ApplyPan(*channel, pan);
    return CheckAl("pan") && Succeed();
}

bool OpenALAudio::SetLoop(AudioHandle handle, bool loop) {
    if (!RequireDevice()) return false;
    Channel* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    channel->loop = loop;
    if (channel->stream) {
        // Streams loop by reading the file again, never by the source looping one buffer.
        Stream& stream = *channel->stream;
        // Turning looping on lets an active stream that had reached its end read on.
        if (loop && stream.active) stream.atEnd = false;
        // The queue may already run on past the end into the file's start (a track opened
        // looping and played once): that part must not sound.
        bool queuedPastEnd =
            std::any_of(stream.queued.begin(), stream.queued.end(), [](const Piece& p) { return p.wrapped; });
        if (!loop && stream.active && queuedPastEnd && !RequeueFromPosition(*channel)) return false;
    } else {
        // Sample channels loop with the source's own flag over their single buffer.
        alSourcei(channel->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    return CheckAl("alSourcei(AL_LOOPING)") && Succeed();
}

bool OpenALAudio::IsPlaying(AudioHandle handle) {
    if (!RequireDevice()) return false;
    Channel* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    Succeed();
    ALint state = SourceState(*channel);
    // A source paused by Pause counts as playing, as the interface requires.
    if (state == AL_PLAYING || state == AL_PAUSED) return true;
    if (!channel->stream || !channel->stream->active) return false;
    // A stopped source of an active stream has either run dry (Update restarts it) or finished.
    ALint queued = 0, processed = 0;
    alGetSourcei(channel->source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(channel->source, AL_BUFFERS_PROCESSED, &processed);
    // Example: at the end with 4 buffers queued and 4 processed, the stream has finished; with 3
    // processed it has not.
    return !(channel->stream->atEnd && processed == queued);
}

double OpenALAudio::GetLength(AudioHandle handle) {
    if (!RequireDevice()) return -1;
    Channel* channel = FindChannel(handle);
    if (channel == nullptr) return -1;
    // A stream's length comes from its file, a sample channel's from its sample. Dividing by the
    // rate gives seconds; for example, 88200 frames at 44100 gives 2.0.
    std::int64_t frames = channel->stream ? channel->stream->file.Frames() : _samples[channel->sample].frames;
    Succeed();
    return channel->rate > 0 ? static_cast<double>(frames) / channel->rate : 0.0;
}

double OpenALAudio::GetPosition(AudioHandle handle) {
    if (!RequireDevice()) return -1;
    Channel* channel = FindChannel(handle);
    if (channel == nullptr) return -1;
    std::int64_t frame = 0;
    if (channel->stream) {
        frame = StreamFrame(*channel);
    } else {
        ALint offset = 0;
        // AL_SAMPLE_OFFSET counts frames into the buffer, so dividing it by the rate gives
        // seconds.
        alGetSourcei(channel->source, AL_SAMPLE_OFFSET, &offset);
        frame = offset;
    }
    Succeed();
    return channel->rate > 0 ? static_cast<double>(frame) / channel->rate : 0.0;
}

int OpenALAudio::GetSpectrum(AudioHandle handle, float values[SPECTRUM_VALUES]) {
    if (!RequireDevice()) return -1;
    Channel* channel = FindChannel(handle);
    if (channel == nullptr) return -1;
    float window[FrequencyBins::POINTS];
    MonoWindow(*channel, window);
    _spectrum->Compute(window, values);
    Succeed();
    return SPECTRUM_BYTES;
}

void OpenALAudio::MonoWindow(Channel& channel, float* window) {
    std::fill(window, window + FrequencyBins::POINTS, 0.0f);
    ALint state = SourceState(channel);
    // A channel that is neither playing nor paused yields a window of zeros, and so a flat
    // spectrum.
    if (state != AL_PLAYING && state != AL_PAUSED) return;
    ALint offset = 0;
    alGetSourcei(channel.source, AL_SAMPLE_OFFSET, &offset);
    if (!channel.stream) {
        const std::vector<float>& mono = _samples[channel.sample].mono;
        if (mono.empty()) return;
        size_t at = static_cast<size_t>(offset);
        // Past the sample's end, a looping channel wraps to the start, while other channels leave
        // the rest of the window zero. Example: offset 100 in a 300-frame sample fills 200 values,
        // then 312 more from the start only if looping.
        for (int i = 0; i < FrequencyBins::POINTS; ++i, ++at) {
            if (at >= mono.size()) {
                if (!channel.loop) break;
                at = 0;
            }
            window[i] = mono[at];
        }
        return;
    }
    // The offset counts from the first buffer still in the source's queue.
    int filled = 0;
    // Example: with two queued pieces of 1000 mono values each, offset 1200 skips the first piece
    // and starts at value 200 of the second.
    size_t skip = static_cast<size_t>(offset);
    for (const Piece& piece : channel.stream->queued) {
        if (skip >= piece.mono.size()) {
            skip -= piece.mono.size();
            continue;
        }
        for (size_t at = skip; at < piece.mono.size() && filled < FrequencyBins::POINTS; ++at)
            window[filled++] = piece.mono[at];
        skip = 0;
        if (filled == FrequencyBins::POINTS) break;
    }
}

AudioHandle OpenALAudio::CreateStream(const std::string& path, bool loop) {
    if (!RequireDevice()) return 0;
    Channel channel;
    channel.stream = std::make_unique<Stream>();
    Stream& stream = *channel.stream;
    if (!stream.file.Open(path)) {
        Fail(AudioError::File, stream.file.ErrorText());
        return 0;
    }
    if (stream.file.Channels() < 1 || stream.file.Channels() > 2) {
        Fail(AudioError::Format, ChannelCountText(path, stream.file.Channels()));
        return 0;
    }
    channel.loop = loop;
    alGenSources(1, &channel.source);
    if (!CheckAl("alGenSources")) return 0;
    // Each stream owns STREAM_PIECES buffers, all of them idle until it plays.
    stream.idle.resize(STREAM_PIECES);
    alGenBuffers(STREAM_PIECES, stream.idle.data());
    if (!CheckAl("alGenBuffers")) {
        // Releases the source made just above, since the stream is abandoned.
        alDeleteSources(1, &channel.source);
        return 0;
    }
    // A stream's channel takes its side count and rate from the file, which GetLength and
    // GetPosition later divide by.
    NewChannel(channel, stream.file.Channels(), stream.file.Rate());
    AudioHandle handle = _nextHandle++;
    _channels.emplace(handle, std::move(channel));
    Succeed();
    return handle;
}

}  // namespace platform
