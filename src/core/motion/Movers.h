#pragma once
#include "core/math/FPoint.h"
#include "core/math/SplinePath.h"
#include "core/object/ObjectWeakPointer.h"

class XmlElement;

// Key curves read from XML that owners sample, usually at a flare's progress (FlarePosition), to
// scale, turn or move what they draw. Each child element of the given element, whatever its
// name, is one key, in document order; the keys are spread evenly over [0, 1] (SplinePath).
// Without an element a curve has no keys and gives its neutral value.

// Keys from the float attribute "value"; at least two. The neutral value is 1.
class ScaleChanger {
public:
    explicit ScaleChanger(const ObjectWeakPointer<XmlElement>& xe);
    // p in [0, 1].
    float GetValue(float p) const;
    bool HasKeys() const { return !_value.keys.empty(); }

private:
    SplinePath<float> _value;
};

// The same for an angle in degrees; the neutral value is 0.
class AngleChanger {
public:
    explicit AngleChanger(const ObjectWeakPointer<XmlElement>& xe);
    float GetValue(float p) const;
    bool HasKeys() const { return !_value.keys.empty(); }

private:
    SplinePath<float> _value;
};

// Keys from the int attributes "x" and "y"; at least two, and the last must be (0, 0): the path
// brings its object home. The neutral value is (0, 0).
class PathMover {
public:
    explicit PathMover(const ObjectWeakPointer<XmlElement>& xe);
    FPoint GetValue(float p) const;
    bool HasKeys() const { return !_path.keys.empty(); }

private:
    SplinePath<FPoint> _path;
};
