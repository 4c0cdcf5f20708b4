#include "animation/movies/resources/VoiceSyncedAnimationService.h"

#include "animation/movies/resources/MovieEditorAnimationResource.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/sound/SoundSystemImpl.h"

#include <algorithm>
#include <cmath>
#include <vector>

VoiceSyncedAnimationService::VoiceSyncedAnimationService(const ObjectSmartPointer<MovieEditorAnimationResource>& frames)
    : _frames(frames), _crossFader(new ME_SmoothTextureChanger(Frame(0), 8.0f)) {}

VoiceSyncedAnimationService::~VoiceSyncedAnimationService() {
    if (!_currentTrack.empty()) Sound::soundSystem.StopTrack(_currentTrack);
}

RectangleTexture* VoiceSyncedAnimationService::Frame(int index) const {
    if (_frames == NULL || index < 0 || index >= _frames->GetFrameCount()) return nullptr;
    return _frames->frames[index];
}

void VoiceSyncedAnimationService::SetKeys(const std::map<float, std::string>& keys) {
    for (const auto& key : keys) _keys[key.first] = key.second;
}

std::string VoiceSyncedAnimationService::FindKey(float from, float to) const {
    const auto first = _keys.lower_bound(from);
    const auto end = _keys.lower_bound(to);
    if (first == end) return "";
    return std::prev(end)->second;
}

void VoiceSyncedAnimationService::Update(float dt) {
    const float from = _voiceTime;
    _voiceTime += dt;
    const std::string name = FindKey(from, _voiceTime);
    if (!name.empty()) StartTrack(name);
    _crossFader->Update(dt);
    if (_currentTrack.empty()) return;
    _sampleTimer -= dt;
    _remaining -= dt;
    if (_remaining <= 0.0f) {
        _crossFader->ChangeTexture(Frame(0));  // the closed mouth
        StopTrack();
        return;
    }
    if (_sampleTimer >= 0.0f) return;
    _sampleTimer = SAMPLE_PERIOD;
    const int count = _frames != NULL ? _frames->GetFrameCount() : 0;
    if (count == 0) return;
    const float wide = float(count - 1) * ReadLoudness();
    const int frame = std::min(count - 1, std::max(0, int(wide)));
    _crossFader->ChangeTexture(Frame(frame));
}

void VoiceSyncedAnimationService::StartTrack(const std::string& name) {
    if (!_currentTrack.empty()) Sound::soundSystem.StopTrack(_currentTrack);
    _currentTrack = name;
    Sound::soundSystem.PlayTrack(name, false);
    // -1 when sound is off or the track is unknown: the voice ends in this same step.
    _remaining = Sound::soundSystem.GetTrackLength(name);
    // Voices speak at the sound effects' volume, not the music's; a player without the setting
    // hears them at the sound system's.
    const float fallback = float(Sound::soundSystem.GetSoundVolume()) / 100.0f;
    const float volume = PermanentStorage::GetLocalFloatOrDef("Sound Volume", fallback);
    Sound::soundSystem.SetTrackVolume(name, int(std::lround(volume * 100.0f)));
    _sampleTimer = 0.0f;
}

void VoiceSyncedAnimationService::StopTrack() {
    Sound::soundSystem.StopTrack(_currentTrack);
    _currentTrack.clear();
}

float VoiceSyncedAnimationService::ReadLoudness() const {
    // The sound system fills at most 256 magnitudes and says how many bytes of them count; sum
    // what it says, leaving out the constant part, never a fixed count.
    std::vector<float> magnitudes(256, 0.0f);
    const int bytes = Sound::soundSystem.GetTrackSpectrum(_currentTrack, magnitudes.data());
    if (bytes <= 0) return 0.0f;
    const int end = std::min(bytes / 4, int(magnitudes.size()));
    float loudness = 0.0f;
    for (int i = 1; i < end; ++i) loudness += std::fabs(magnitudes[i]);
    return loudness;
}

void VoiceSyncedAnimationService::Draw(const Point& point) { _crossFader->Draw(point); }
