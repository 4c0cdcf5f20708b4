#include "platform/audio/recording/RecordingAudio.h"

#include <algorithm>
#include <sstream>

namespace platform {

namespace {

// Uses the default stream format, so 0.5 is logged as "0.5" and 1.0 as "1"; tests must match that
// spelling.
std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// A stream is a channel whose sample is 0. The map is ordered, so the lowest matching handle wins;
// 0 means none.
AudioHandle RecordingAudio::StreamOf(const std::string& path) const {
    for (auto& entry : channels)
        if (entry.second.sample == 0 && entry.second.path == path) return entry.first;
    return 0;
}

AudioHandle RecordingAudio::SampleOf(const std::string& path) const {
    for (auto& entry : samples)
        if (entry.second.path == path) return entry.first;
    return 0;
}

// A plain prefix match: "Play 3" also counts "Play 3 restart" and "Play 31".
int RecordingAudio::CountCalls(const std::string& prefix) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
        [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; }));
}

bool RecordingAudio::Fail(AudioError error, const std::string& text) {
    _error = error;
    _errorText = text;
    return false;
}

// The call is logged before any check, so refused calls still appear in `calls`. The failure list
// is checked before the open state, so a refused call on a closed device reports Unknown. Success
// clears the error, so GetError reflects only the latest call.
bool RecordingAudio::Enter(const std::string& call, const std::string& name) {
    calls.push_back(call);
    if (failingCalls.count(name) != 0) return Fail(AudioError::Unknown, name + " refused by the test");
    if (!open && name != "Init" && name != "GetDevices")
        return Fail(AudioError::NotInitialised, "The sound device is not open");
    _error = AudioError::Ok;
    _errorText.clear();
    return true;
}

RecordingAudio::ChannelState* RecordingAudio::FindChannel(AudioHandle handle) {
    auto it = channels.find(handle);
    if (it != channels.end()) return &it->second;
    Fail(AudioError::Handle, "Not a channel handle: " + std::to_string(handle));
    return nullptr;
}

std::vector<AudioDeviceInfo> RecordingAudio::GetDevices() {
    calls.push_back("GetDevices");
    return devices;
}

bool RecordingAudio::Init(int device, int frequency) {
    if (!Enter("Init " + std::to_string(device) + " " + std::to_string(frequency), "Init")) return false;
    if (open) return Fail(AudioError::AlreadyInitialised, "The sound device is already open");
    if (refusedDevices.count(device) != 0) return Fail(AudioError::Device, "device refused by the test");
    // DEFAULT_DEVICE passes whatever the list holds; numbered devices are 1-based indexes into
    // `devices`.
    if (device != DEFAULT_DEVICE && (device < 1 || device > static_cast<int>(devices.size())))
        return Fail(AudioError::NoDevice, "No sound device number " + std::to_string(device));
    open = true;
    // The default maps to device 1. With an empty list GetDeviceName then returns an empty string.
    _device = device == DEFAULT_DEVICE ? 1 : device;
    _rate = frequency;
    return true;
}

// Samples and channels stay in their maps, so their handles remain known after a later Init.
bool RecordingAudio::Free() {
    if (!Enter("Free", "Free")) return false;
    open = false;
    return true;
}

// Skips Enter, so it neither logs nor changes the error, and it answers even when closed.
std::string RecordingAudio::GetDeviceName() {
    if (_device < 1 || _device > static_cast<int>(devices.size())) return std::string();
    return devices[_device - 1].name;
}

bool RecordingAudio::Pause() {
    if (!Enter("Pause", "Pause")) return false;
    paused = true;
    return true;
}

bool RecordingAudio::Start() {
    if (!Enter("Start", "Start")) return false;
    paused = false;
    return true;
}

AudioHandle RecordingAudio::LoadSample(const std::string& path, int maxChannels) {
    if (!Enter("LoadSample " + path + " " + std::to_string(maxChannels), "LoadSample")) return 0;
    if (missingFiles.count(path) != 0) {
        Fail(AudioError::File, path + ": No such file");
        return 0;
    }
    AudioHandle handle = _nextHandle++;
    samples[handle] = SampleState{path, maxChannels, {}};
    return handle;
}

bool RecordingAudio::GetSampleFrequency(AudioHandle sample, int& frequency) {
    if (!Enter("GetSampleFrequency " + std::to_string(sample), "GetSampleFrequency")) return false;
    if (samples.count(sample) == 0) return Fail(AudioError::Handle, "Not a sample handle");
    // Every sample reports 44100, whatever its file.
    frequency = 44100;
    return true;
}

AudioHandle RecordingAudio::GetSampleChannel(AudioHandle sample) {
    if (!Enter("GetSampleChannel " + std::to_string(sample), "GetSampleChannel")) return 0;
    auto it = samples.find(sample);
    if (it == samples.end()) {
        Fail(AudioError::Handle, "Not a sample handle");
        return 0;
    }
    SampleState& state = it->second;
    // Prefers the first idle channel of the sample, then a new one while under maxChannels, then
    // the one started longest ago. Example: with maxChannels 2, both playing, started at orders 5
    // and 7, the channel with order 5 is taken.
    AudioHandle chosen = 0;
    for (AudioHandle handle : state.channels)
        if (!channels[handle].playing) {
            chosen = handle;
            break;
        }
    if (chosen == 0 && static_cast<int>(state.channels.size()) < state.maxChannels) {
        chosen = _nextHandle++;
        state.channels.push_back(chosen);
    }
    if (chosen == 0)
        chosen = *std::min_element(state.channels.begin(), state.channels.end(),
            [this](AudioHandle a, AudioHandle b) { return channels[a].startOrder < channels[b].startOrder; });
    // The reused channel is reset, but starts and startOrder carry over. This lets tests count
    // starts across reuse and keeps the oldest-started choice meaningful.
    ChannelState& channel = channels[chosen];
    int starts = channel.starts;
    std::uint64_t order = channel.startOrder;
    channel = ChannelState{};
    channel.sample = sample;
    channel.path = state.path;
    channel.starts = starts;
    channel.startOrder = order;
    return chosen;
}

bool RecordingAudio::StopSample(AudioHandle sample) {
    if (!Enter("StopSample " + std::to_string(sample), "StopSample")) return false;
    auto it = samples.find(sample);
    if (it == samples.end()) return Fail(AudioError::Handle, "Not a sample handle");
    for (AudioHandle handle : it->second.channels) channels[handle].playing = false;
    return true;
}

AudioHandle RecordingAudio::CreateStream(const std::string& path, bool loop) {
    if (!Enter("CreateStream " + path + (loop ? " loop" : ""), "CreateStream")) return 0;
    if (missingFiles.count(path) != 0) {
        Fail(AudioError::File, path + ": No such file");
        return 0;
    }
    // Streams draw from the same counter as samples and channels, so no two handles collide.
    AudioHandle handle = _nextHandle++;
    ChannelState& channel = channels[handle];
    channel.path = path;
    channel.loop = loop;
    return handle;
}

bool RecordingAudio::Play(AudioHandle handle, bool restart) {
    if (!Enter("Play " + std::to_string(handle) + (restart ? " restart" : ""), "Play")) return false;
    ChannelState* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    // Only a real start counts. Play on a channel that is already playing, without restart, just
    // refreshes startOrder.
    if (restart || !channel->playing) ++channel->starts;
    channel->playing = true;
    channel->startOrder = ++_startCounter;
    return true;
}

bool RecordingAudio::Stop(AudioHandle handle) {
    if (!Enter("Stop " + std::to_string(handle), "Stop")) return false;
    ChannelState* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    channel->playing = false;
    return true;
}

bool RecordingAudio::SetVolume(AudioHandle handle, float volume) {
    if (!Enter("SetVolume " + std::to_string(handle) + " " + Text(volume), "SetVolume")) return false;
    ChannelState* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    // The test is written negated so that NaN also fails. An unknown handle is reported before a
    // bad volume.
    if (!(volume >= 0.0f && volume <= 1.0f)) return Fail(AudioError::Parameter, "Volume out of range");
    channel->volume = volume;
    return true;
}

bool RecordingAudio::SetPan(AudioHandle handle, float pan) {
    if (!Enter("SetPan " + std::to_string(handle) + " " + Text(pan), "SetPan")) return false;
    ChannelState* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    if (!(pan >= -1.0f && pan <= 1.0f)) return Fail(AudioError::Parameter, "Pan out of range");
    channel->pan = pan;
    return true;
}

bool RecordingAudio::SetLoop(AudioHandle handle, bool loop) {
    if (!Enter("SetLoop " + std::to_string(handle) + (loop ? " on" : " off"), "SetLoop")) return false;
    ChannelState* channel = FindChannel(handle);
    if (channel == nullptr) return false;
    channel->loop = loop;
    return true;
}

bool RecordingAudio::IsPlaying(AudioHandle handle) {
    if (!Enter("IsPlaying " + std::to_string(handle), "IsPlaying")) return false;
    ChannelState* channel = FindChannel(handle);
    return channel != nullptr && channel->playing;
}

double RecordingAudio::GetLength(AudioHandle handle) {
    if (!Enter("GetLength " + std::to_string(handle), "GetLength")) return -1;
    ChannelState* channel = FindChannel(handle);
    if (channel == nullptr) return -1;
    // A path with no entry set by the test gives a length of 0. A bad handle gives -1.
    auto it = lengths.find(channel->path);
    return it != lengths.end() ? it->second : 0.0;
}

double RecordingAudio::GetPosition(AudioHandle handle) {
    if (!Enter("GetPosition " + std::to_string(handle), "GetPosition")) return -1;
    // The position is always 0 for a known channel.
    return FindChannel(handle) != nullptr ? 0.0 : -1.0;
}

int RecordingAudio::GetSpectrum(AudioHandle handle, float values[SPECTRUM_VALUES]) {
    if (!Enter("GetSpectrum " + std::to_string(handle), "GetSpectrum")) return -1;
    if (FindChannel(handle) == nullptr) return -1;
    // Each value gets the test's `spectrumLevel`, so a test can check exactly what a caller drew.
    std::fill(values, values + SPECTRUM_VALUES, spectrumLevel);
    return SPECTRUM_BYTES;
}

}  // namespace platform
