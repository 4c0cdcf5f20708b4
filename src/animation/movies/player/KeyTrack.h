#pragma once
#include <map>

class ElementReader;

// One key of a track: a value at a normalised movie time, with the tangents the spline leaves
// and enters it by. A const key flattens the curve there; only a segment whose both ends are
// linear is straight.
struct Key {
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    bool isConst = false;
    bool isLinear = false;
};

// A value that follows its keys over the movie's normalised time (0 .. 1): before the first key
// the first key's value, after the last the last's, between two keys a cubic Hermite segment (or
// a straight one when both keys are linear). A second key at the same time is ignored.
//
//   <x><key t="0" value="100" linear="true" const="false"/><key t="10" value="300" .../></x>
//
// Key times are frame numbers, turned into normalised times by frame / (frameCount - 1).
class KeyTrack {
public:
    virtual ~KeyTrack() = default;

    // Reads the keys of the element and computes the tangents. False (reported) when the movie
    // has too few frames, the track has no key, or a key lacks one of its four attributes: the
    // object is then not made.
    bool Load(const ElementReader& track, int frameCount);
    // Adds a key; keeps the first of two at one time. The tangents are computed by Calculate.
    void AddKey(float time, const Key& key);
    void Calculate();

    // The value at time t (normalised).
    float GetValue(float t) const;

    const std::map<float, Key>& GetKeys() const { return _keys; }

protected:
    // The difference to-from as the track measures it (the short way round for angles).
    virtual float Difference(float from, float to) const { return to - from; }
    // The value of the segment from a to b at u (0 .. 1).
    virtual float Interpolate(const Key& a, const Key& b, float u) const;
    // Reports a value the track cannot hold; it is kept as read.
    virtual void CheckValue(const ElementReader& key, float value) const;

    bool _calculated = false;
    std::map<float, Key> _keys;
};

// A track of angles in degrees, stored in [0, 360): every difference between keys is taken the
// short way round, so keys 350 and 10 turn through 0, and values come back in [0, 360).
class AngleKeyTrack : public KeyTrack {
public:
    // b, moved by a whole turn when that brings it within half a turn of a (exactly half a turn
    // apart keeps b).
    static float NearestAngle(float a, float b);
    // Into [0, 360) whatever the size of the angle.
    static float WrapAngle(float angle);

protected:
    float Difference(float from, float to) const override { return NearestAngle(from, to) - from; }
    float Interpolate(const Key& a, const Key& b, float u) const override;
    void CheckValue(const ElementReader& key, float value) const override;
};
