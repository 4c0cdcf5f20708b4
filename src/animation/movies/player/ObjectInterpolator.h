#pragma once
#include "animation/movies/player/KeyTrack.h"
#include "animation/movies/player/Trigger.h"
#include "core/math/Color.h"
#include "core/object/Object.h"
#include "core/object/ObjectSmartPointer.h"

#include <map>

class ElementReader;
class MoviePlayerObject;

// Where an object stands at the movie's current normalised time: eleven key tracks (position,
// rotation centre, zoom, rotation, opacity and colour) and the object's triggers, which fire as
// the time passes them.
//
//   <picture id="reef" resId="reef">
//     <x>...</x> <y>...</y> <centerX>...</centerX> <centerY>...</centerY> <xZoom>...</xZoom>
//     <yZoom>...</yZoom> <alpha>...</alpha> <red>...</red> <green>...</green> <blue>...</blue>
//     <angle>...</angle>                         every track required, each with a key at least
//     <triggers><trigger t="0" command="show"/></triggers>     required, may be empty
//   </picture>
//
// The kinds add their own tracks: an animation "fps", an effect "emitterPosX" and "emitterPosY".
class ObjectInterpolator : public Object {
public:
    ObjectInterpolator(MoviePlayerObject* object, int frameCount) : _frameCount(frameCount), _object(object) {}

    // Reads the triggers and every track. False when something required is missing or empty
    // (reported where it stands): the object is then not made.
    bool Load(const ElementReader& element);

    // Fires the triggers passed since the last time (last < trigger time <= newTime), then keeps
    // the time. An earlier time than the last is the movie starting again: the triggers become
    // unapplied and fire again as they are passed; those at frame 0 lie at the new time and stay
    // silent, so a restart is no load.
    void SetTime(float newTime);
    float GetTime() const { return _lastTime; }

    // The tracks at the current time.
    float GetX() const { return _x.GetValue(Now()); }
    float GetY() const { return _y.GetValue(Now()); }
    float GetCenterX() const { return _centerX.GetValue(Now()); }
    float GetCenterY() const { return _centerY.GetValue(Now()); }
    float GetAngle() const { return _angle.GetValue(Now()); }
    // Never below 0.001: a zoom of 0 would make the placement of effects divide by 0.
    float GetXZoom() const;
    float GetYZoom() const;
    // 0 .. 1.
    float GetAlpha() const;
    // Opaque; each channel 255 x its track, rounded and kept to 0 .. 255.
    Color GetColor() const;

    int GetFrameCount() const { return _frameCount; }
    const std::multimap<float, ObjectSmartPointer<Trigger>>& GetTriggers() const { return _triggers; }

protected:
    // The time tracks are read at: the last time set, or before any key when none was set yet.
    float Now() const { return _lastTime; }
    // The kind's own tracks, read after the common ones.
    virtual bool LoadExtraTracks(const ElementReader&) { return true; }
    // Reads the child track of the name.
    bool LoadTrack(const ElementReader& element, const char* name, KeyTrack& track);

    std::multimap<float, ObjectSmartPointer<Trigger>> _triggers;
    float _lastTime = -1.0f;
    int _frameCount;
    MoviePlayerObject* _object;
    AngleKeyTrack _angle;
    KeyTrack _x, _y, _xZoom, _yZoom, _centerX, _centerY, _alpha, _red, _green, _blue;

private:
    bool LoadTriggers(const ElementReader& element);
    void FireTriggers(float from, float to);
};

// A picture's or a text's: the common tracks only.
class PictureInterpolator : public ObjectInterpolator {
public:
    using ObjectInterpolator::ObjectInterpolator;
};

// An animation's: its speed in frames a second as well.
class AnimationInterpolator : public ObjectInterpolator {
public:
    using ObjectInterpolator::ObjectInterpolator;
    float GetFps() const { return _fps.GetValue(Now()); }

protected:
    bool LoadExtraTracks(const ElementReader& element) override { return LoadTrack(element, "fps", _fps); }

    KeyTrack _fps;
};

// An effect's: the point of the screen its emitter is placed at.
class EffectInterpolator : public ObjectInterpolator {
public:
    using ObjectInterpolator::ObjectInterpolator;
    float GetEmitterX() const { return _emitterPosX.GetValue(Now()); }
    float GetEmitterY() const { return _emitterPosY.GetValue(Now()); }

protected:
    bool LoadExtraTracks(const ElementReader& element) override {
        const bool xRead = LoadTrack(element, "emitterPosX", _emitterPosX);
        return LoadTrack(element, "emitterPosY", _emitterPosY) && xRead;
    }

    KeyTrack _emitterPosX, _emitterPosY;
};
