#include "engine/sound/SoundSystemImpl.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "engine/files/Log.h"

#include <algorithm>

namespace Sound {

SoundSystemImpl soundSystem;

int SoundSystemImpl::ClampPercent(int volume) { return std::min(100, std::max(0, volume)); }

SoundSystemImpl::SoundSystemImpl() : _silentAudio(platform::CreateNullAudio()), _audio(_silentAudio.get()) {}

SoundSystemImpl::~SoundSystemImpl() = default;

void SoundSystemImpl::SetAudio(platform::Audio* audio) { _audio = audio != nullptr ? audio : _silentAudio.get(); }

bool SoundSystemImpl::Guarded(const std::function<void()>& work) {
    try {
        AssertionCatchScope scope;
        work();
        return true;
    } catch (const AssertionFailedException&) {
        _isOff = true;
        return false;
    }
}

// ---- device ----

void SoundSystemImpl::Init() {
    if (_isOff) return;
    std::vector<platform::AudioDeviceInfo> devices = _audio->GetDevices();
    long enabled = std::count_if(devices.begin(), devices.end(), [](const auto& d) { return d.enabled; });
    Log::WriteValue("Sound devices count", "Black", std::to_string(devices.size()));
    Log::WriteValue("Enabled sound devices count", "Black", std::to_string(enabled));
    InitDevice(devices);
    if (_isOff) {
        Log::WriteError("BassInit", "failed");
        std::string tried = "the default device";
        for (const platform::AudioDeviceInfo& device : devices) tried += ", \"" + device.name + "\"";
        Log::WriteError("Sound", "no sound device could be opened (tried " + tried + "): the game runs without sound");
        return;
    }
    Log::WriteValue("BassInit", "Black", "successed");
    Log::WriteValue("Used sound device number", "Black", std::to_string(_audio->GetDevice()));
    Log::WriteValue("Used sound device name", "Black", _audio->GetDeviceName());
    Log::WriteValue("Sound device output samplerate", "Black", std::to_string(_audio->GetOutputRate()));
}

bool SoundSystemImpl::InitDevice(const std::vector<platform::AudioDeviceInfo>& devices) {
    if (_audio->Init(platform::Audio::DEFAULT_DEVICE, FREQUENCY)) {
        Log::Write("Sound init successful. Device = default");
        return true;
    }
    // Every listed device is tried, enabled or not: the flag is only what the system believes.
    std::string errors;
    for (size_t i = 0; i < devices.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        if (_audio->Init(number, FREQUENCY)) {
            Log::Write("Sound init successful. Device = " + std::to_string(number));
            return true;
        }
        errors += devices[i].name + ": " + _audio->GetErrorText() + "\n";
    }
    Guarded([&] {
        REPORT_ERROR(
            errors.empty() ? std::string("Sound devices not found") : "Sound device initialization error:\n" + errors);
    });
    return false;
}

void SoundSystemImpl::Free() {
    // The samples', tracks' and channels' handles belong to the device freed here: one kept past
    // it would play whatever the next device gives that number, or be refused by it.
    _samples.clear();
    _tracks.clear();
    _channels.clear();
    if (_isOff) return;
    Guarded([&] { CHECK_AUDIO(*_audio, Free()); });
}

void SoundSystemImpl::Pause() {
    if (_isOff) return;
    Guarded([&] { CHECK_AUDIO(*_audio, Pause()); });
}

void SoundSystemImpl::Resume() {
    if (_isOff) return;
    Guarded([&] { CHECK_AUDIO(*_audio, Start()); });
}

// ---- update, fades and ducking ----

void SoundSystemImpl::Update(float dt) {
    // The device's streams are fed every frame even with sound switched off: what already plays
    // goes on as it would on a device that mixes by itself.
    _audio->Update();
    if (_isOff) return;
    // A frame without time (the game paused, or two frames on one clock tick) changes nothing;
    // failing the "dt > 0" check inside the scope would switch all sound off for good.
    if (!(dt > 0)) return;
    Guarded([&] {
        ASSERT(dt > 0);
        for (SoundTrack& track : _tracks)
            if (track.isPlaying || track.state == SoundTrack::Delayed) UpdateTrack(track, dt);
        // The ducking's last step sent a volume still a little low (all of it with a long frame):
        // once it is over, the playing tracks get their own volume back.
        if (_ducked && _lowVolumeTimeCounter <= 0) {
            for (SoundTrack& track : _tracks)
                if (track.isPlaying) track.SendVolume(*_audio, track.volume);
            _ducked = false;
        }
        _lowVolumeTimeCounter -= dt;
    });
}

void SoundSystemImpl::FeedStreams() { _audio->Update(); }

bool SoundSystemImpl::IsChanging() const {
    if (_isOff) return false;
    if (_ducked || _lowVolumeTimeCounter > 0) return true;
    for (const SoundTrack& track : _tracks) {
        if (track.state == SoundTrack::Delayed) return true;
        if (track.isPlaying && (track.state == SoundTrack::FadeIn || track.state == SoundTrack::FadeOut)) return true;
    }
    return false;
}

void SoundSystemImpl::UpdateTrack(SoundTrack& track, float dt) {
    track.counter += dt;
    switch (track.state) {
        case SoundTrack::FadeIn:
            if (track.counter < track.fadeTime) {
                track.volume = LerpUnsigned(
                    track.fromVolume, static_cast<unsigned int>(_musicVolume), track.counter / track.fadeTime);
                if (track.volume > 100)
                    ReportError("Assertion failed", "0 <= track.volume && track.volume <= 100", __FILE__, __LINE__);
                track.SendVolume(*_audio, track.volume);
            } else {
                track.state = SoundTrack::Playing;
                track.volume = static_cast<unsigned int>(_musicVolume);
                track.SendVolume(*_audio, track.volume);
            }
            break;
        case SoundTrack::FadeOut:
            if (track.counter < track.fadeTime) {
                track.volume = LerpUnsigned(track.fromVolume, 0, track.counter / track.fadeTime);
                track.SendVolume(*_audio, track.volume);
            } else {
                track.state = SoundTrack::Stopped;
                track.Stop(*_audio);
                track.volume = 0;
            }
            break;
        case SoundTrack::Delayed:
            if (track.counter > track.delayTime) {
                track.counter = 0.0f;
                track.fromVolume = track.volume;
                track.state = SoundTrack::FadeIn;
                if (!track.isPlaying) track.Play(*_audio);
            }
            break;
        case SoundTrack::Playing:
        case SoundTrack::Stopped:
            break;
        default:
            ASSERT(false);
    }
    if (track.isPlaying && 0 < _lowVolumeTimeCounter && _lowVolumeTimeCounter < _lowVolumeTime) {
        track.SendVolume(*_audio, static_cast<unsigned int>(Math::round(track.volume * DuckingFactor())));
        _ducked = true;
    }
}

float SoundSystemImpl::DuckingFactor() const {
    const float c = _lowVolumeTimeCounter;
    if (c > _lowVolumeTime - TIME_OUT) return math::lerp(1.0f, _lowLevelVolume, (_lowVolumeTime - c) / TIME_OUT);
    if (c < TIME_IN) return math::lerp(1.0f, _lowLevelVolume, c / TIME_IN);
    return _lowLevelVolume;
}

void SoundSystemImpl::SetLowVolumeTime(float time, float level) {
    if (time < TIME_OUT + TIME_IN) time = TIME_OUT + TIME_IN;
    ASSERT(0 <= level && level <= 1);
    _lowVolumeTime = _lowVolumeTimeCounter = time;
    // Like the volumes, a bad level from a script is kept in range: ducked above full or below
    // silence, the device would refuse the volume and all sound would go off.
    _lowLevelVolume = level >= 0 ? std::min(level, 1.0f) : 0.0f;
}

void SoundSystemImpl::EndLowVolume() {
    if (_lowVolumeTimeCounter > 0) {
        // The music comes back along the last half second of the climb.
        _lowVolumeTime = 999.0f;
        _lowVolumeTimeCounter = std::min(0.5f, _lowVolumeTimeCounter);
    }
}

// ---- lookups ----

SoundSample* SoundSystemImpl::FindSample(const std::string& name) {
    auto i = std::find(_samples.begin(), _samples.end(), name);
    return CHECK(i != _samples.end()) ? &*i : nullptr;
}

SoundTrack* SoundSystemImpl::FindTrack(const std::string& name) {
    auto i = std::find(_tracks.begin(), _tracks.end(), name);
    return CHECK(i != _tracks.end()) ? &*i : nullptr;
}

}  // namespace Sound
