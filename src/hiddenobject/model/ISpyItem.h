#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "animation/effects/ParticleEffectWrapper.h"
#include "core/math/Color.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "core/math/TimedSpline.h"
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "hiddenobject/model/ISpyItemCommon.h"

#include <string>

class ElementReader;
class FindListener;
class Texture;

// One thing on a hidden-object level: a picture (found by the player when it is enabled) or a
// particle effect (scenery). Built from one child of the level file's "objects"; the parts of a
// level read and drive it, so its state is open, a record with the level's rules in its
// constructor. The run-time state of finding (clock, paths, pulses) starts here with the values
// the finding code expects.
class ISpyItem : public Interface {
public:
    enum Kind { PICTURE = 0, EFFECT = 1 };

    // levelFile: the file whose "Resources" hold the picture's `textureId`. An item the level
    // cannot use (a number outside its range, LevelItemNumbers; a picture without its texture)
    // is reported and left invalid.
    ISpyItem(const ElementReader& item, const ObjectSmartPointer<ISpyItemCommon>& common, const std::string& levelFile);
    ~ISpyItem() override;

    // The item became part of the target of that index; only enabled items may.
    void SetWanted(int index);
    // A hidden hint item is released: wanted and shown.
    void ShowHint();
    // How visible the item is (submersion and diver levels, enabled items that are no hint).
    float GetVisibility() const;
    // Plans the next start of a periodic effect item; a one-off effect starts now.
    void ScheduleEffect();

    // --- in play ---
    // Whether the point (whole screen pixels) lies on an opaque pixel of the item as it is drawn;
    // never for an item hidden or found.
    bool IsHitAt(const Point& point) const;
    // False only when no pixel test of a point within `slack` of this one can hit: the point lies
    // beyond the circle around the turned, scaled picture (its rounding included).
    bool MayHitNear(const Point& point, float slack) const;
    // A found item: the listener (when there is one) hears its group and its centre, the item
    // pulses, then rises along a path ending 5 % beyond (x, 900) with the train effect following it.
    void OnFound(const ObjectSmartPointer<ParticleEffectWrapper>& train, FindListener* listener);
    // A found hidden hint item spins and shrinks, then turns into a seahorse; the listener hears
    // it at the item's position.
    void OnHintFound(FindListener* listener);
    void Update(float dt);
    // The item as it stands (bubbles, then the picture).
    void DrawStanding();
    // A found item rising, or a found hint item being collected.
    void DrawFound();
    // The screen point of the visible centre (the item's position when the visibility data do
    // not know it).
    FPoint GetCenter() const;
    void LockHint();
    void UnlockHint();
    void StartHintBubbles();
    void Hide();

    bool IsValid() const { return _isValid; }
    const std::string& GetId() const { return _objectId; }
    const std::string& GetGroup() const { return group; }
    bool IsEnabled() const { return _bEnabled; }
    bool IsHint() const { return _isHint; }

    UsingPointer<Texture> texture;
    float _xZoom = 0.0f;
    float _yZoom = 0.0f;
    FPoint position;
    float angle = 0.0f;  // degrees
    bool _doShow = true;
    std::string group;
    bool found = false;
    bool wanted = false;
    bool _bEnabled = false;
    ObjectSmartPointer<ISpyItemCommon> itemCommon;
    int targetIndex = 0;
    ParticleEffectWrapperList effects;
    int kind = PICTURE;
    std::string effectName;
    ParticleEffectWrapperList ownEffects;
    Color color;  // opaque white
    float addPeriod = 0.0f;
    float variation = 0.0f;
    bool useAddPeriod = false;
    float nextEffectTime = 0.0f;
    bool _isHint = false;
    int halfWidth = 0;
    int halfHeight = 0;
    std::string _objectId;
    int clickRadius = 0;
    bool _isHintLocked = false;
    bool _isVisibilityAccessable = false;
    float visibility = 0.0f;
    // The picture's corners' distances for the gold shine: (0, 0), (w-1, 0), (0, h-1), (w-1, h-1).
    float shineDistances[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float _shineDistMax = 0.0f;
    float _shineDistMin = 0.0f;
    TimedSpline shineRotation;
    TimedSpline shineScale;

    // Run-time state of finding.
    float itemClock = 0.0f;
    float foundTime = 0.0f;
    int findCounter = 0;
    float targetZoom = 1.0f;
    float hintCollectTime = 1.5f;
    float seahorseTime = 1.0f;
    float shineValue = -1.0f;
    bool isShining = false;
    float flightDuration = 0.0f;
    float pulseTime = 0.0f;
    SplinePath<float> pulse;
    SplinePath<FPoint> surfacePath;
    SplinePath<float> wobble;
    TimedSpline hintAngle;
    TimedSpline hintScale;
    ObjectSmartPointer<ParticleEffectWrapper> _trainEffect;

private:
    void ComputeShineDistances(int width, int height);
    void DrawPicture(const FPoint& point, float zoom, float extraAngle);
    void DrawShine();
    void UpdateHintCollect(float dt);
    void SendSeahorse(const std::string& what, float value) const;

    bool _isValid = true;
};
