/*
 * Implements the silent fallback device. It keeps a map of issued handles and their kinds and
 * checks each call against that map and the open flag, as a real device would. It records each
 * outcome for GetError and GetErrorText. Loading and streaming only test that the file is
 * readable, and nothing is decoded. Fail and Succeed set the error state, Check combines the open
 * test with a kind test, and Add issues the next handle.
 */
#include "platform/audio/null/NullAudio.h"

#include "platform/files/Files.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

const char* const NULL_DEVICE_NAME = "No sound";

}  // namespace

std::unique_ptr<Audio> CreateNullAudio() { return std::make_unique<NullAudio>(); }

// Records the failure for GetError and GetErrorText and returns false, so callers can return its
// result directly.
bool NullAudio::Fail(AudioError error, const std::string& text) {
    _error = error;
    _errorText = text;
    return false;
}

bool NullAudio::Succeed() {
    _error = AudioError::Ok;
    _errorText.clear();
    return true;
}

// With channel true, any non-sample handle fits (a sample channel or a stream); with false, only a
// sample handle does. Example: a handle from CreateStream passes Check(h, true) but fails Check(h,
// false) with AudioError::Handle.
bool NullAudio::Check(AudioHandle handle, bool channel) {
    if (!_open) return Fail(AudioError::NotInitialised, "The sound device is not open");
    auto it = _handles.find(handle);
    bool fits = it != _handles.end() && (channel ? it->second != Kind::Sample : it->second == Kind::Sample);
    return fits ? Succeed() : Fail(AudioError::Handle, "Not a valid handle: " + std::to_string(handle));
}

// Handles count up from 1 and are never reused, so 0 stays invalid. Because Free clears the map
// but not the counter, a handle from before Free is not valid again after a later Init.
AudioHandle NullAudio::Add(Kind kind) {
    AudioHandle handle = _nextHandle++;
    _handles[handle] = kind;
    Succeed();
    return handle;
}

std::vector<AudioDeviceInfo> NullAudio::GetDevices() { return {AudioDeviceInfo{NULL_DEVICE_NAME, true}}; }

bool NullAudio::Init(int device, int frequency) {
    if (_open) return Fail(AudioError::AlreadyInitialised, "The sound device is already open");
    // The null device lists exactly one device, so only number 1 or the default is accepted.
    if (device != DEFAULT_DEVICE && device != 1)
        return Fail(AudioError::NoDevice, "No sound device number " + std::to_string(device));
    if (frequency <= 0) return Fail(AudioError::Parameter, "Bad output rate " + std::to_string(frequency));
    _open = true;
    _rate = frequency;
    return Succeed();
}

bool NullAudio::Free() {
    if (!_open) return Fail(AudioError::NotInitialised, "The sound device is not open");
    _open = false;
    _handles.clear();
    return Succeed();
}

int NullAudio::GetDevice() { return _open ? 1 : 0; }
std::string NullAudio::GetDeviceName() { return _open ? NULL_DEVICE_NAME : ""; }
int NullAudio::GetOutputRate() { return _open ? _rate : 0; }

bool NullAudio::Pause() { return _open ? Succeed() : Fail(AudioError::NotInitialised, "The sound device is not open"); }
// Resuming has nothing to do, so it runs the same open-device check as Pause.
bool NullAudio::Start() { return Pause(); }

// Nothing plays, so nothing runs dry.
double NullAudio::SecondsUntilUpdate() { return std::numeric_limits<double>::infinity(); }

// Each failing branch sets the error and falls through to return 0, the handle that is never
// issued.
AudioHandle NullAudio::LoadSample(const std::string& path, int maxChannels) {
    if (!_open)
        Fail(AudioError::NotInitialised, "The sound device is not open");
    else if (maxChannels < 1)
        Fail(AudioError::Parameter, "A sample needs at least one channel");
    else if (!IsReadableFile(path))
        Fail(AudioError::File, path + ": cannot open the file");
    else
        return Add(Kind::Sample);
    return 0;
}

bool NullAudio::GetSampleFrequency(AudioHandle sample, int& frequency) {
    if (!Check(sample, false)) return false;
    frequency = _rate;
    return true;
}

// Every call issues a new channel handle: maxChannels was only range-checked in LoadSample and is
// not kept, so no channel limit applies.
AudioHandle NullAudio::GetSampleChannel(AudioHandle sample) {
    return Check(sample, false) ? Add(Kind::SampleChannel) : 0;
}
bool NullAudio::StopSample(AudioHandle sample) { return Check(sample, false); }

AudioHandle NullAudio::CreateStream(const std::string& path, bool) {
    if (!_open)
        Fail(AudioError::NotInitialised, "The sound device is not open");
    else if (!IsReadableFile(path))
        Fail(AudioError::File, path + ": cannot open the file");
    else
        return Add(Kind::Stream);
    return 0;
}

bool NullAudio::Play(AudioHandle channel, bool) { return Check(channel, true); }
bool NullAudio::Stop(AudioHandle channel) { return Check(channel, true); }

bool NullAudio::SetVolume(AudioHandle channel, float volume) {
    if (!Check(channel, true)) return false;
    return (volume >= 0.0f && volume <= 1.0f) ? true : Fail(AudioError::Parameter, "Volume out of range");
}

bool NullAudio::SetPan(AudioHandle channel, float pan) {
    if (!Check(channel, true)) return false;
    return (pan >= -1.0f && pan <= 1.0f) ? true : Fail(AudioError::Parameter, "Pan out of range");
}

bool NullAudio::SetLoop(AudioHandle channel, bool) { return Check(channel, true); }
// Check runs only so that a bad handle still sets the error; the answer is false either way.
bool NullAudio::IsPlaying(AudioHandle channel) {
    Check(channel, true);
    return false;  // nothing ever sounds
}
double NullAudio::GetLength(AudioHandle channel) { return Check(channel, true) ? 0.0 : -1.0; }
double NullAudio::GetPosition(AudioHandle channel) { return Check(channel, true) ? 0.0 : -1.0; }

// On success every bin is zero, and the returned byte count matches what a real device returns.
int NullAudio::GetSpectrum(AudioHandle channel, float values[SPECTRUM_VALUES]) {
    if (!Check(channel, true)) return -1;
    std::fill(values, values + SPECTRUM_VALUES, 0.0f);
    return SPECTRUM_BYTES;
}

}  // namespace platform
