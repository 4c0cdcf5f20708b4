// The track operations of the sound system: loading, playing, fades, delays and volumes.
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/report/ReportError.h"
#include "engine/files/Log.h"
#include "engine/sound/SoundSystemImpl.h"

#include <algorithm>

namespace Sound {

void SoundSystemImpl::AddTrack(const std::string& name, const std::string& tag, const std::string& path) {
    if (_isOff) return;
    // Every attempt is counted, failed loads included; the count only feeds the log line below.
    ++_createdTracks;
    platform::AudioHandle handle = _audio->CreateStream(path, true);
    // The code is read right after CreateStream, so the log line carries that call's code, and it
    // is logged on success too.
    int error = static_cast<int>(_audio->GetError());
    if (handle == 0) {
        // Reported here once; the track stays listed and plays nothing.
        std::string reason = _audio->GetErrorText();
        Log::WriteError("Bass error " + std::to_string(error), reason.empty() ? path : reason);
    }
    const std::string& trackName = name;
    // Lookups use std::find, so with duplicate names only the first track is ever reached.
    ASSERT(std::find(_tracks.begin(), _tracks.end(), trackName) == _tracks.end());
    Log::Write("TRACK:" + name + " HANDLE:" + std::to_string(handle) + " COUNT:" + std::to_string(_createdTracks) +
               " ERROR:" + std::to_string(error));
    SoundTrack track;
    track.name = name;
    track.tag = tag;
    track.handle = handle;
    // Tracks are stored by value in a vector: a pointer from FindTrack can be invalidated by a
    // later push_back, so none is kept across AddTrack.
    _tracks.push_back(track);
}

void SoundSystemImpl::PlayTrack(const std::string& name, bool loop) {
    if (_isOff) return;
    SoundTrack* track = FindTrack(name);
    if (track == nullptr) return;
    Guarded([&] {
        // A track already playing is left alone, so calling this again does not restart it.
        if (track->isPlaying) return;
        track->loop = loop;
        track->Play(*_audio);
        // A one-shot track is left to sound on its own: it is not faded, ducked or counted as
        // playing, so playing it again starts it over.
        if (!loop) track->isPlaying = false;
    });
}

void SoundSystemImpl::FadeInTrack(const std::string& name, float time, bool loop) {
    if (_isOff) return;
    SoundTrack* track = FindTrack(name);
    if (track == nullptr) return;
    ASSERT(time > 0);
    // The fade starts from the track's current level. For example, fromVolume 20 with a music
    // volume of 75 and a time of 2 is near 47 after one second. UpdateTrack advances the fade.
    track->counter = 0.0f;
    track->fromVolume = track->volume;
    track->fadeTime = time;
    track->state = SoundTrack::FadeIn;
    Guarded([&] {
        track->loop = loop;
        // A stream that is already playing is not restarted; only its volume follows the fade.
        if (!track->isPlaying) track->Play(*_audio);
    });
}

void SoundSystemImpl::StartFadeOut(SoundTrack& track, float time) {
    // A track still waiting on its delay has not started, so it is cancelled outright instead of
    // faded. Tracks that neither play nor wait, one-shot tracks included, are left untouched.
    if (track.state == SoundTrack::Delayed) {
        track.state = SoundTrack::Stopped;
        track.isPlaying = false;
    } else if (track.isPlaying) {
        // For example, from 75 with a time of 2 the level is near 37 after one second, and
        // UpdateTrack stops the track after two.
        track.fromVolume = track.volume;
        track.counter = 0.0f;
        track.fadeTime = time;
        track.state = SoundTrack::FadeOut;
    }
}

void SoundSystemImpl::FadeOutTrack(const std::string& name, float time) {
    if (_isOff) return;
    SoundTrack* track = FindTrack(name);
    if (track == nullptr) return;
    ASSERT(time > 0);
    StartFadeOut(*track, time);
}

void SoundSystemImpl::FadeOutAllTracks(float time) {
    if (_isOff) return;
    ASSERT(time > 0);
    // StartFadeOut skips the tracks that neither play nor wait on a delay.
    for (SoundTrack& track : _tracks) StartFadeOut(track, time);
}

void SoundSystemImpl::DelayPlayTrack(const std::string& name, float delayTime, float fadeTime, bool loop) {
    if (_isOff) return;
    SoundTrack* track = FindTrack(name);
    if (track == nullptr) return;
    ASSERT(delayTime > 0);
    ASSERT(fadeTime > 0);
    Guarded([&] {
        // A playing track is stopped first, so its delay counts from silence. Once counter passes
        // delayTime, UpdateTrack starts it and switches the state to FadeIn.
        if (track->isPlaying) track->Stop(*_audio);
        track->fadeTime = fadeTime;
        track->counter = 0.0f;
        track->delayTime = delayTime;
        track->state = SoundTrack::Delayed;
        track->loop = loop;
    });
}

int SoundSystemImpl::StopTrack(const std::string& name) {
    if (_isOff) return OFF;
    // The lookup is guarded too: an unknown name or a refused stop costs this call only.
    try {
        AssertionCatchScope scope;
        // The search is done here, not through FindTrack, so an unknown name fails the check
        // inside this scope and returns CAUGHT, and sound stays on.
        auto i = std::find(_tracks.begin(), _tracks.end(), name);
        ASSERT(i != _tracks.end());
        i->Stop(*_audio);
        // Setting Stopped also cancels a pending delay, which Update would otherwise still run.
        i->state = SoundTrack::Stopped;
    } catch (const AssertionFailedException&) {
        return CAUGHT;
    }
    return 0;
}

void SoundSystemImpl::SetTrackVolume(const std::string& name, int volume) {
    if (_isOff) return;
    SoundTrack* track = FindTrack(name);
    if (track == nullptr) return;
    ASSERT(0 <= volume && volume <= 100);
    Guarded([&] {
        // An out-of-range value is reported, then kept to 0..100; for example, 130 sends 100.
        // Storing it in volume makes later fades start from it.
        track->volume = static_cast<unsigned int>(ClampPercent(volume));
        track->SendVolume(*_audio, track->volume);
    });
}

void SoundSystemImpl::SetMusicVolume(int volume) {
    if (_isOff) return;
    ASSERT(0 <= volume && volume <= 100);
    _musicVolume = ClampPercent(volume);
    Guarded([&] {
        for (SoundTrack& track : _tracks) {
            // Only playing tracks take the new level at once; the others keep their old volume
            // until they play. A FadeIn reads _musicVolume as its target on each update.
            if (!track.isPlaying) continue;
            track.volume = static_cast<unsigned int>(_musicVolume);
            track.SendVolume(*_audio, track.volume);
        }
    });
}

float SoundSystemImpl::GetTrackLength(const std::string& name) {
    // -1 means no length: sound is off, the name is the null name, the track is unknown or its
    // stream failed to load.
    if (_isOff || name == NULL_NAME) return -1.0f;
    SoundTrack* track = FindTrack(name);
    if (track == nullptr || track->handle == 0) return -1.0f;
    return static_cast<float>(_audio->GetLength(track->handle));
}

int SoundSystemImpl::GetTrackSpectrum(const std::string& name, float* buffer) {
    if (_isOff || name == NULL_NAME) return -1;
    SoundTrack* track = FindTrack(name);
    if (track == nullptr || track->handle == 0) return -1;
    int bytes = -1;
    Guarded([&] {
        bytes = _audio->GetSpectrum(track->handle, buffer);
        // A device failure is logged with its reason, and the -1 is passed on without halving.
        if (bytes == -1) Log::Write(_audio->GetErrorText());
    });
    // A full buffer of 256 magnitudes is 1024 bytes, so this returns 512.
    return bytes == -1 ? -1 : bytes / 2;
}

}  // namespace Sound
