#pragma once
#include "animation/movies/resources/ME_SmoothTextureChanger.h"
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"

#include <map>
#include <memory>
#include <string>

class MovieEditorAnimationResource;

// A talking mouth: plays the voice tracks its keys name, each from the moment its key is reached
// on the object's own clock, and opens the mouth with the loudness of the playing voice. The
// frames run from closed (frame 0) to widest open (the last frame); the loudness is sampled at
// most 25 times a second from the track's spectrum and the frame it gives is cross-faded in.
// When the track has played its length the mouth closes. Voices play at the sound-effects
// volume ("Sound Volume" of the active player).
//
// A key reached while a voice speaks cuts it and starts its own track; of two keys reached in
// one step only the later starts. With sound off a track has no length: it ends in the step
// that starts it and the mouth stays closed.
class VoiceSyncedAnimationService : public Interface {
public:
    // The service keeps the frames for its life; the mouth starts closed, on frame 0.
    explicit VoiceSyncedAnimationService(const ObjectSmartPointer<MovieEditorAnimationResource>& frames);
    // Stops the voice that speaks.
    ~VoiceSyncedAnimationService() override;

    // Copies every key in (a time already there takes the new name); keys are never removed.
    void SetKeys(const std::map<float, std::string>& keys);
    // dt above 0.
    void Update(float dt);
    // The name of the last key with from <= time < to; "" when none.
    std::string FindKey(float from, float to) const;
    // The cross-fader at the point.
    void Draw(const Point& point);

    const std::string& GetCurrentTrack() const { return _currentTrack; }
    const ME_SmoothTextureChanger& GetCrossFader() const { return *_crossFader; }
    const std::map<float, std::string>& GetKeys() const { return _keys; }

    // Loudness is sampled no more often than this, in seconds.
    static constexpr float SAMPLE_PERIOD = 0.04f;

private:
    void StartTrack(const std::string& name);
    void StopTrack();
    // The sum of the spectrum's magnitudes above the constant part.
    float ReadLoudness() const;
    RectangleTexture* Frame(int index) const;

    std::map<float, std::string> _keys;
    ObjectSmartPointer<MovieEditorAnimationResource> _frames;
    std::unique_ptr<ME_SmoothTextureChanger> _crossFader;
    std::string _currentTrack;
    float _remaining = 0.0f;
    float _sampleTimer = 0.0f;
    float _voiceTime = 0.0f;
};
