#pragma once
#include "animation/effects/ParticleEffectWrapper.h"
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/math/Point.h"
#include "core/math/TimedSpline.h"
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "hiddenobject/fish/FishBase.h"
#include "hiddenobject/fish/ScriptRateHook.h"

#include <list>
#include <string>

class ElementReader;

// A hint seahorse. One resting in the vessel is a hint in stock; sent out (ShowHint) it finishes
// the random segments it had planned, rises above the vessel, darts to the item with a trail of
// ghosts and bubbles, points at it with a bob and a pulse, and swims off the screen. One made
// where a hidden seahorse was found (StartSwimToTank) turns, swims above the vessel and dives in.
// The scripts set the pace of each phase ("GetSwimInTimeScale1" ...); the pointing always takes
// its 1.5 s. Its body levels out while it darts and dives, so it does not nose-dive.
class HintFish : public Interface, public FishBase {
public:
    enum SwimState {
        SWIM_NONE = 0,
        SWIM_IN_ROTATION = 1,
        SWIM_IN_BEFORE_ABOVE_POINT = 2,
        SWIM_IN_TANK = 3,
        SWIM_IN_AFTER_ABOVE_POINT = 4,
        SWIM_OUT_INIT = 5,
        SWIM_OUT_BEFORE_ABOVE_POINT = 6,
        SWIM_OUT_AFTER_ABOVE_POINT = 7,
        SWIM_OUT_POINT_TO_ITEM = 8,
        SWIM_OUT_SWIM_OUT = 9,
        SWIM_DONE = 10
    };

    // From the template "SeahorseTemplate" ("FishBase", whose rectangle is the inside of the
    // vessel, and "scale" `value`); not yet initialised.
    explicit HintFish(const std::string& name);

    // A seahorse of the level's start: resting, available, roaming the vessel.
    void InitResting();
    // A new seahorse at a found item (x, y) that swims into the vessel.
    void StartSwimToTank(int x, int y);
    // Sends it to show the item id at (x, y).
    void ShowHint(int x, int y, const std::string& id);

    virtual void UpdateFish(float dt);
    virtual void DrawFish();

    int GetSwimState() const { return _swimState; }
    bool IsAvailable() const { return _isAvailable; }
    const std::string& GetName() const { return _name; }
    Point GetVesselPoint() const { return _vesselPoint; }
    void SetAdditionalAngle(float degrees) { _additionalAngle = degrees; }
    void SetAdditionalScale(float scale) { _additionalScale = scale; }
    float GetAdditionalScale() const { return _additionalScale; }

protected:
    void OnSegmentStart() override;
    float FilterAngle(float angle) override;
    void OnTurnStart() override;

private:
    struct Ghost {
        float angle;
        bool isFacingLeft;
        FPoint position;
        UsingPointer<Texture> frame;
        float life;
    };

    HintFish(const ElementReader& description, const std::string& name);
    float SegmentLength() const;
    void SetSpeedByDistance();
    void StartMotionBlur();
    void StopMotionBlur();

    float _rotationSpeedDivisor = 1.0f;
    float _pointingSpeedDivisor = 1.5f;
    Point _vesselPoint = Point(742, 138);
    float _baseSpeed = 1.0f;
    int _swimState = SWIM_NONE;
    bool _isAvailable = false;
    float _swimOutStartTime = 0.0f;
    float _age = 0.0f;
    std::string _name;
    float _additionalAngle = 0.0f;
    float _additionalScale = 1.0f;
    float _baseScale = 1.0f;
    float _level = 0.0f;
    float _levelTarget = 0.0f;
    float _levelRate = 5.0f;
    std::string _itemId;
    std::list<Ghost> _ghosts;
    float _ghostLife = 0.2f;
    float _swimAwayStartTime = 0.0f;
    bool _isMotionBlur = false;
    float _ghostThreshold = 0.0f;
    int _ghostsPerSegment = 1;
    ObjectSmartPointer<ParticleEffectWrapper> _trainEffect;
    TimedSpline _bobSpline;
    TimedSpline _pulseSpline;
    ParticleEffectWrapperList _effects;

    ScriptRateHook _swimIn1{"GetSwimInTimeScale1"};
    ScriptRateHook _swimIn2{"GetSwimInTimeScale2"};
    ScriptRateHook _swimOut1{"GetSwimOutTimeScale1"};
    ScriptRateHook _swimOut2{"GetSwimOutTimeScale2"};
    ScriptRateHook _swimOut3{"GetSwimOutTimeScale3"};
    ScriptRateHook _swimOut4{"GetSwimOutTimeScale4"};
    ScriptRateHook _speedup{"GetSpeedupByDistance"};
};
