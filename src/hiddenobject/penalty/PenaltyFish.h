#pragma once
#include "core/object/Interface.h"
#include "hiddenobject/fish/FishBase.h"
#include "hiddenobject/fish/ScriptRateHook.h"

#include <string>

class ElementReader;

// A fish that too many misses bring into the play field: it swims at the pace the scripts give
// ("GetPenaltyFishSpeed" of its age), lets out penalty bubbles (posted to the play field), and
// leaves when its life is over or when it is clicked, swimming on out of the screen.
class PenaltyFish : public Interface, public FishBase {
public:
    // From the template: "FishBase", "lifeTime" (`value`) and "bubbles" (`minPeriod`,
    // `maxPeriod`, 0 when missing). A waiting fish's life does not run until it is released.
    PenaltyFish(const std::string& templateName, bool waits);

    void Update(float dt);
    bool HitTest(const FPoint& point) const;
    void Scare(bool byClick);
    void Release() { _waits = false; }

    bool IsScared() const { return _isScared; }
    bool IsDead() const { return _isDead; }
    bool IsWaiting() const { return _waits; }

protected:
    void OnSegmentStart() override;

private:
    PenaltyFish(const ElementReader& description, bool waits);

    bool _isScared = false;
    float _time = 0.0f;
    bool _isDead = false;
    float _life = 0.0f;
    float _scareTime = 0.0f;
    float _bubbleMinPeriod = 0.0f;
    float _bubbleMaxPeriod = 0.0f;
    float _bubbleCountdown = 0.0f;
    bool _waits;
    ScriptRateHook _speed{"GetPenaltyFishSpeed"};
    ScriptRateHook _scareSpeed{"GetPenaltyFishInScareSpeed"};
};
