/*
 * Animates one character's face: base picture, emotion, mouth, blinking eyes and an optional brow.
 * Say picks the emotion and starts a talk timer, with either a voice track or a random silent talk
 * time. Update advances the timers and chooses mouths, from the voice track's spectrum when one
 * exists or at random while the talk timer flares. Draw paints the layers and then calls
 * ControlVoice. ControlVoice starts the voice once the delay runs out and ends talking once the
 * remaining time runs out, so a voice starts only while the character is drawn.
 */
#include "progression/characters/Pers.h"

#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>
#include <cmath>

namespace {

const float MOUTH_CHANGE_TIME = 0.1f;
const float BLINK_LIFE = 0.25f;
const float BLINK_MAX_PAUSE = 8.0f;
const float FIRST_BLINK = 2.0f;
const float BROW_LIFE = 0.5f;
const float BROW_MIN_PAUSE = 2.4f;
const float BROW_MAX_PAUSE = 5.0f;
const float TALK_LIFE = 0.5f;
const float TALK_MIN_PAUSE = 0.1f;
const float TALK_MAX_PAUSE = 0.45f;
const float SILENT_TALK_MIN = 5.0f;
const float SILENT_TALK_MAX = 12.0f;
// Bins 1 .. 127 of the 256 the sound system gives: the constant part and the upper half say
// little about a voice.
const int SPECTRUM_BINS = 256;
const int SPECTRUM_USED = 128;

UsingPointer<Texture> Picture(const ElementReader& element) {
    return LookUpTexture(element, "texture", element.GetString("texture"));
}

const Texture* Raw(const UsingPointer<Texture>& texture) { return PointerTo(texture).GetIfAlive(); }

// The voice's loudness follows the sound effects' volume. The options keep it per player when
// the player has one, else for all; without either the sound system's own.
int VoiceVolume() {
    // The sound system's volume is a percentage; stored options are fractions. Example: a stored
    // 0.75 gives 75.
    float volume = float(Sound::soundSystem.GetSoundVolume()) / 100.0f;
    if (PermanentStorage::IsLocalNameDefined("Sound Volume"))
        volume = PermanentStorage::GetLocalFloat("Sound Volume");
    else if (PermanentStorage::IsGlobalNameDefined("Sound Volume"))
        volume = PermanentStorage::GetGlobalFloat("Sound Volume");
    return int(std::lround(100.0f * volume));
}

}  // namespace

Pers::Pers(const ElementReader& element)
    : _mouthChanger(new SmoothTextureChanger(ObjectWeakPointer<Texture>(), MOUTH_CHANGE_TIME)),
      _blinkTimer(BLINK_LIFE, false, 0.0f, BLINK_MAX_PAUSE, FIRST_BLINK) {
    if (element.Has("staticTexture"))
        _staticPicture = LookUpTexture(element, "staticTexture", element.GetString("staticTexture"));
    const ElementReader emotions = element.GetChild("emotions");
    _emotionsPosition = emotions.GetPoint();
    for (const ElementReader& emotion : emotions.GetChildren()) _emotions[emotion.GetName()] = Picture(emotion);
    // The face shown until Say picks one is whichever entry the map holds first.
    if (!_emotions.empty()) _currentEmotion = _emotions.begin()->second;
    const ElementReader mouths = element.GetChild("mouths");
    _mouthsPosition = mouths.GetPoint();
    for (const ElementReader& mouth : mouths.GetChildren()) _mouths.push_back(Picture(mouth));
    // A "mouths" element with no children is reported; without the element the mouth list stays
    // empty and mouth changes are skipped.
    if (mouths) CHECK_AS(!_mouths.empty(), "_mouths.size() > 0");
    const ElementReader closedEyes = element.GetChild("closed_eyes");
    _closedEyesPosition = closedEyes.GetPoint();
    _closedEyes = Picture(closedEyes);
    // Without a brow the timer stays null, and both Update and Draw skip the brow.
    if (const ElementReader brow = element.FindChild("brov")) {
        _brow = Picture(brow);
        _browPosition = brow.GetPoint();
        _browTimer.reset(new FlarePosition(BROW_LIFE, false, BROW_MIN_PAUSE, BROW_MAX_PAUSE, 0.0f));
    }
}

Pers::~Pers() = default;

const Texture* Pers::GetQueuedMouth() const {
    const size_t queued = _mouthChanger->GetQueueLength();
    // The last mouth waiting in the changer's queue, else the mouth shown now.
    return queued == 0 ? GetMouth() : _mouthChanger->GetQueuedTexture(queued - 1);
}

const Texture* Pers::GetEmotion() const { return Raw(_currentEmotion); }

const Texture* Pers::GetMouthPicture(size_t index) const {
    return index < _mouths.size() ? Raw(_mouths[index]) : nullptr;
}

const Texture* Pers::GetEmotionPicture(const std::string& name) const {
    const auto found = _emotions.find(name);
    return found == _emotions.end() ? nullptr : Raw(found->second);
}

void Pers::Say(const std::string& emotion, const std::string& sound, float delay) {
    const auto found = _emotions.find(emotion);
    if (found != _emotions.end()) {
        _currentEmotion = found->second;
    } else if (_reportedEmotions.insert(emotion).second) {
        // A face the character has no picture for would draw nothing where the face should be:
        // the message keeps the face the character shows.
        REPORT_ERROR("The character has no emotion '" + emotion + "'");
    }
    // Cleared so that ControlVoice starts the new message's track.
    _isVoiceStarted = false;
    _talkTimer.reset(new FlarePosition(TALK_LIFE, false, TALK_MIN_PAUSE, TALK_MAX_PAUSE, delay));
    // With a voice, the time left first counts down the delay, and ControlVoice then replaces it
    // with the track length. A silent message talks for a random 5 to 12 seconds instead.
    _talkTimeLeft = sound == "none" ? Math::randomRange(SILENT_TALK_MIN, SILENT_TALK_MAX) : delay;
    _voice = sound;
}

void Pers::StopVoice() {
    // Only a track this character started is stopped, and the music ducking it set is ended with
    // it.
    if (!_isVoiceStarted || _voice == "none") return;
    Sound::soundSystem.StopTrack(_voice);
    Sound::soundSystem.EndLowVolume();
}

void Pers::ShowMouth(const UsingPointer<Texture>& mouth) { _mouthChanger->ChangeTexture(PointerTo(mouth)); }

void Pers::Update(float dt) {
    if (_browTimer) _browTimer->Update(dt);
    _mouthChanger->Update(dt);
    _blinkTimer.Update(dt);
    ComingChanges::Announce(_blinkTimer.SecondsUntilFlare());
    if (_browTimer) ComingChanges::Announce(_browTimer->SecondsUntilFlare());
    if (_talkTimer) ComingChanges::Announce(_talkTimer->SecondsUntilFlare());
    _nextSpectrumSample -= dt;
    // A voiced message reads the spectrum once per SAMPLE_PERIOD while talk time remains; only
    // silent talk advances the talk timer.
    if (_voice != "none") {
        if (_nextSpectrumSample < 0.0f && _talkTimeLeft > 0.0f) ReadVoiceSpectrum();
    } else if (_talkTimer) {
        _talkTimer->Update(dt);
        if (_talkTimer->IsFlaring()) {
            // The flare is split into steps 0 to 6, and a new random mouth is shown whenever the
            // step changes. Example: position 0.42 gives round(2.52) = 3.
            const int step = Math::round(6.0f * _talkTimer->GetPosition());
            if (step != _mouthStep && !_mouths.empty()) {
                _mouthStep = step;
                ShowMouth(_mouths[Math::randomInt(int(_mouths.size()))]);
            }
        } else if (_mouthStep >= 0) {
            _mouthStep = -1;
            ShowMouth(nullptr);
        }
    }
    _talkTimeLeft -= dt;
}

void Pers::ReadVoiceSpectrum() {
    _nextSpectrumSample = SAMPLE_PERIOD;
    std::vector<float> magnitudes(SPECTRUM_BINS, 0.0f);
    float sum = 0.0f;
    if (Sound::soundSystem.GetTrackSpectrum(_voice, magnitudes.data()) > 0)
        for (int i = 1; i < SPECTRUM_USED; ++i) sum += std::fabs(magnitudes[i]);
    if (_mouths.empty()) return;
    const int last = int(_mouths.size()) - 1;
    // The sum picks a mouth between the first and the last. Example: with 4 mouths and a sum of
    // 0.5, int(1.5) = 1 picks the second mouth; a sum of 1 or more picks the last.
    const int index = std::min(last, int(float(last) * sum));
    ShowMouth(_mouths[std::max(0, index)]);
}

void Pers::Draw(const Point& position) {
    RenderDevice& device = Render::device;
    if (_staticPicture != nullptr) _staticPicture->Draw(position);
    if (_currentEmotion != nullptr) _currentEmotion->Draw(position + _emotionsPosition);
    const Point mouth = position + _mouthsPosition;
    _mouthChanger->Draw(mouth.x, mouth.y);
    const auto wink = _emotions.find("wink");
    // The brow shows only while the face is the "wink" emotion; the raw pointers are compared.
    const bool winking = wink != _emotions.end() && Raw(wink->second) == Raw(_currentEmotion);
    if (_browTimer && _browTimer->IsFlaring() && winking && _brow != nullptr) {
        const float p = _browTimer->GetPosition();
        // The brow fades in over the first 30% of its flare, holds until 70%, then fades out.
        // Example: p = 0.85 gives 0.5.
        const float alpha = p < 0.3f ? p / 0.3f : (p <= 0.7f ? 1.0f : 1.0f - (p - 0.7f) / 0.3f);
        AlphaScope scope(device, alpha);
        _brow->Draw(position + _browPosition);
    }
    if (_blinkTimer.IsFlaring() && _closedEyes != nullptr) {
        const float p = _blinkTimer.GetPosition();
        // The closed eyes reach full alpha at p = 0.5, hold until 0.6, and fade to 0 at p = 1.
        // Example: p = 0.8 gives 0.5.
        const float alpha = p < 0.5f ? 2.0f * p : (p <= 0.6f ? 1.0f : 1.0f - 2.5f * (p - 0.6f));
        AlphaScope scope(device, alpha);
        _closedEyes->Draw(position + _closedEyesPosition);
    }
    ControlVoice();
}

void Pers::ControlVoice() {
    // Nothing happens while the delay or the talk time still runs, or after talking has ended.
    if (_talkTimeLeft > 0.0f || !_talkTimer) return;
    if (_voice != "none" && !_isVoiceStarted) {
        Sound::soundSystem.PlayTrack(_voice, false);
        // -1 when sound is off or the track unknown: the utterance ends at the next draw.
        const float length = Sound::soundSystem.GetTrackLength(_voice);
        _talkTimeLeft = length;
        Sound::soundSystem.SetTrackVolume(_voice, VoiceVolume());
        // The music stays ducked for the track's length plus a tail.
        Sound::soundSystem.SetLowVolumeTime(length + DUCKING_TAIL, MUSIC_LEVEL);
        _isVoiceStarted = true;
        return;
    }
    // Reached when the track's or the silent talk time runs out: the mouth closes, and dropping
    // the timer makes later calls return at once.
    _mouthStep = -1;
    ShowMouth(nullptr);
    _talkTimer.reset();
}
