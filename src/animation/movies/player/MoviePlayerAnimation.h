#pragma once
#include "animation/movies/player/MoviePlayerObject.h"
#include "animation/movies/resources/MovieEditorAnimationResource.h"
#include "animation/movies/resources/VariableSpeedAnimationService.h"
#include "animation/movies/resources/VoiceSyncedAnimationService.h"

#include <memory>

// The frames of a movie animation:
//   <animation id="fish" resId="swim" pingpong="false" syncVoice="false">, the tracks, "fps"
//   (frames a second, above 0), and triggers ("start" and "stop" as well).
// It loops (a ping-pong loop with "pingpong") at the fps track's speed, starting at its first
// key's. "stop" keeps the frame shown, "start" goes on from it.
//
// With syncVoice it is a talking mouth instead: the voice tracks a script adds to its view play
// on its own clock and open the mouth with their loudness (VoiceSyncedAnimationService); fps,
// pingpong, "start" and "stop" are not used. A resource without frames is reported and the
// object is not made.
class MoviePlayerAnimation : public MoviePlayerDynamicObject {
public:
    MoviePlayerAnimation(const ElementReader& element, int frameCount);

    void DrawContent() override;
    void UpdateObject(float dt) override;
    void Start() override;
    void Stop() override;
    void SetVoiceSync(const std::map<float, std::string>& voiceSyncs) override;

    // Null for the other kind.
    const VariableSpeedAnimationService* GetService() const { return _service.get(); }
    const VoiceSyncedAnimationService* GetVoice() const { return _voice.get(); }

private:
    AnimationInterpolator* Interpolator() const { return static_cast<AnimationInterpolator*>(GetInterpolator()); }

    bool _pingpong = false;
    bool _syncVoice = false;
    ObjectSmartPointer<MovieEditorAnimationResource> _frames;
    std::unique_ptr<VariableSpeedAnimationService> _service;
    std::unique_ptr<VoiceSyncedAnimationService> _voice;
};
