/*
 * Builds the three key curves from an element's children and samples them. Each constructor reads
 * the keys, checks their count and prepares the spline's gradients. Each GetValue returns the
 * neutral value when there are no keys.
 */
#include "core/motion/Movers.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

namespace {

// The keys of every child's "value"; false when there is no element (no keys, nothing to check).
bool ReadValueKeys(const ObjectWeakPointer<XmlElement>& xe, SplinePath<float>& curve) {
    const ElementReader reader(xe);
    if (!reader) return false;
    for (const ElementReader& key : reader.GetChildren()) curve.addKey(key.GetFloat("value"));
    return true;
}

float Sample(const SplinePath<float>& curve, float p, float neutral) {
    ASSERT(0 <= p && p <= 1);
    if (curve.keys.empty()) return neutral;
    return curve.getGlobalFrame(p);
}

}  // namespace

ScaleChanger::ScaleChanger(const ObjectWeakPointer<XmlElement>& xe) {
    // Without an element there are no keys, so the count check and the gradient step are skipped.
    if (!ReadValueKeys(xe, _value)) return;
    ASSERT(_value.keys.size() >= 2);
    _value.CalculateGradient(false);
}

float ScaleChanger::GetValue(float p) const { return Sample(_value, p, 1.0f); }

AngleChanger::AngleChanger(const ObjectWeakPointer<XmlElement>& xe) {
    if (!ReadValueKeys(xe, _value)) return;
    ASSERT(_value.keys.size() >= 2);
    _value.CalculateGradient(false);
}

float AngleChanger::GetValue(float p) const { return Sample(_value, p, 0.0f); }

PathMover::PathMover(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    if (!reader) return;
    // p is declared outside the loop so that the check after it sees the last key.
    FPoint p;
    for (const ElementReader& key : reader.GetChildren()) {
        // Keys are read as integer points and widened to floats.
        const Point point = key.GetPoint();
        p = FPoint(point.x, point.y);
        _path.addKey(p);
    }
    ASSERT(_path.keys.size() >= 2 && p == FPoint(0, 0));
    _path.CalculateGradient(false);
}

FPoint PathMover::GetValue(float p) const {
    ASSERT(0 <= p && p <= 1);
    if (_path.keys.empty()) return FPoint();
    return _path.getGlobalFrame(p);
}
