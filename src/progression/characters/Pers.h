#pragma once
#include "core/math/Point.h"
#include "core/motion/FlarePosition.h"
#include "core/object/Object.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ElementReader;

// A dialog character: a face put together from pictures that shows an emotion, moves its mouth
// in time with a voice track (or at random without one), blinks now and then and, with a wink,
// raises a brow.
//
// XML (the owner's "custo" or "jenni" child): `staticTexture` (optional); "emotions" (`x`, `y`;
// each child's name is an emotion, its `texture` the picture); "mouths" (`x`, `y`; each child's
// `texture`, at least one); "closed_eyes" (`x`, `y`, `texture`); "brov" (optional: `texture`,
// `x`, `y`).
//
// An utterance (Say) ends when its time runs out: 5 to 12 s without a voice, the track's length
// with one. The voice starts at the first draw after the delay, so a character that is not drawn
// stays silent.
class Pers : public Object {
public:
    static constexpr float SAMPLE_PERIOD = 0.04f;
    static constexpr float MUSIC_LEVEL = 0.4f;
    // The music comes back this long after the voice has ended.
    static constexpr float DUCKING_TAIL = 0.2f;

    explicit Pers(const ElementReader& element);
    ~Pers() override;

    // Starts an utterance with the face of that emotion and the voice track sound ("none" for
    // none) after delay seconds. An emotion the character lacks is reported (once per name) and
    // the face stays as it is.
    void Say(const std::string& emotion, const std::string& sound, float delay);
    // Stops a voice that has started, and gives the music its level back.
    void StopVoice();
    void Update(float dt);
    // With the bottom-left corner of the character at position.
    void Draw(const Point& position);

    // What tests read.
    const Texture* GetMouth() const { return _mouthChanger->GetCurrentTexture(); }
    const Texture* GetQueuedMouth() const;
    const Texture* GetMouthPicture(size_t index) const;
    const Texture* GetEmotion() const;
    const Texture* GetEmotionPicture(const std::string& name) const;
    int GetMouthStep() const { return _mouthStep; }
    bool IsTalking() const { return _talkTimer != nullptr; }
    float GetTalkTimeLeft() const { return _talkTimeLeft; }
    bool IsVoiceStarted() const { return _isVoiceStarted; }

private:
    void ShowMouth(const UsingPointer<Texture>& mouth);
    void ReadVoiceSpectrum();
    void ControlVoice();

    UsingPointer<Texture> _staticPicture;
    std::map<std::string, UsingPointer<Texture>> _emotions;
    Point _emotionsPosition;
    UsingPointer<Texture> _currentEmotion;
    std::vector<UsingPointer<Texture>> _mouths;
    Point _mouthsPosition;
    ObjectSmartPointer<SmoothTextureChanger> _mouthChanger;
    Point _closedEyesPosition;
    UsingPointer<Texture> _closedEyes;
    FlarePosition _blinkTimer;
    std::unique_ptr<FlarePosition> _talkTimer;
    float _talkTimeLeft = 0.0f;
    int _mouthStep = -1;
    std::string _voice = "none";
    bool _isVoiceStarted = false;
    UsingPointer<Texture> _brow;
    Point _browPosition;
    std::unique_ptr<FlarePosition> _browTimer;
    float _nextSpectrumSample = 0.0f;
    std::set<std::string> _reportedEmotions;
};
