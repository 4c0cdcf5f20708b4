// The sample operations of the sound system: loading, aliases, playing, stopping, volume.
#include "core/report/AssertionCatchScope.h"
#include "core/report/ReportError.h"
#include "engine/files/Log.h"
#include "engine/sound/SoundSystemImpl.h"

#include <algorithm>

namespace Sound {

void SoundSystemImpl::AddSample(
    const std::string& name, const std::string& path, int mix, int volume, int pan, float panFactor) {
    if (_isOff) return;
    SoundSample sample;
    sample.name = name;
    sample.volume = volume;
    sample.pan = pan;
    sample.panFactor = panFactor;
    sample.handle = _audio->LoadSample(path, mix);
    if (sample.handle == 0) {
        // Reported here once; the sample stays listed and plays nothing.
        std::string reason = _audio->GetErrorText();
        Log::WriteError("File not found", reason.empty() ? path : reason);
        REPORT_ERROR("Cannot load " + path);
    } else {
        CHECK_AUDIO(*_audio, GetSampleFrequency(sample.handle, sample.frequency));
    }
    _samples.push_back(sample);
}

void SoundSystemImpl::AddSampleAlias(const std::string& name, const std::string& aliasedName) {
    if (_isOff) return;
    const std::string& sampleName = name;
    ASSERT(std::find(_samples.begin(), _samples.end(), sampleName) == _samples.end());
    auto aliased = std::find(_samples.begin(), _samples.end(), aliasedName);
    if (aliased == _samples.end()) {
        ASSERT(false);
        return;
    }
    SoundSample alias = *aliased;
    alias.name = name;
    _samples.push_back(alias);
}

void SoundSystemImpl::PlaySamplePanned(const std::string& name, int pan, bool loop) {
    if (_isOff || name == NULL_NAME) return;
    SoundSample* sample = FindSample(name);
    if (sample == nullptr) return;
    if (pan != SoundSample::NO_PAN)
        pan = static_cast<int>(pan * sample->panFactor);
    else if (sample->pan != SoundSample::NO_PAN)
        pan = static_cast<int>(sample->pan * sample->panFactor);
    int volume = _soundVolume;
    if (sample->volume != SoundSample::NO_VOLUME) volume = static_cast<int>(_soundVolume * sample->volume * 0.01);
    if (sample->handle == 0) return;
    // None of these calls is checked: a sound effect that does not start is no reason to
    // silence the game.
    platform::AudioHandle channel = _audio->GetSampleChannel(sample->handle);
    if (channel == 0) return;
    _audio->SetVolume(channel, volume / 100.0f);
    // Without a pan anywhere the channel keeps the centre it was handed out with.
    if (pan != SoundSample::NO_PAN) _audio->SetPan(channel, pan / 100.0f);
    _audio->SetLoop(channel, loop);
    if (_audio->Play(channel, true)) _channels[name] = channel;
}

void SoundSystemImpl::PlaySample(const std::string& name) { PlaySamplePanned(name, SoundSample::NO_PAN, false); }

void SoundSystemImpl::StopSampleGuarded(const std::string& name) {
    SoundSample* sample = FindSample(name);
    Guarded([&] {
        if (sample != nullptr && sample->handle != 0) CHECK_AUDIO(*_audio, StopSample(sample->handle));
    });
    _channels.erase(name);
}

void SoundSystemImpl::StopSample(const std::string& name) {
    if (_isOff || name == NULL_NAME) return;
    StopSampleGuarded(name);
}

void SoundSystemImpl::StopAllSamples() {
    // Not stopped by the off switch: channels started before sound went off still sound.
    while (!_channels.empty()) StopSampleGuarded(_channels.begin()->first);
}

void SoundSystemImpl::SetSoundVolume(int volume) {
    if (_isOff) return;
    ASSERT(0 <= volume && volume <= 100);
    _soundVolume = ClampPercent(volume);
    Guarded([&] {
        for (auto& entry : _channels) CHECK_AUDIO(*_audio, SetVolume(entry.second, _soundVolume / 100.0f));
    });
}

}  // namespace Sound
