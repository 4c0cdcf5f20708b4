/*
 * Supplies a client's default box from its virtual measurements and its haze for a height from a
 * table. A subclass may replace the table or fix a single rate.
 */
#include "aquarium/clients/ZOrderClientControl.h"

#include "core/report/ReportError.h"

#include <iterator>

ZOrderClientControl::ZOrderClientControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), _fogRate{{60, 0.0f}, {207, 0.15f}, {298, 0.475f}} {}

ObjectSmartPointer<VolumeObject> ZOrderClientControl::CreateVolumeObject() {
    const float width = GetWidth();
    const float height = GetHeight();
    return ObjectSmartPointer<VolumeObject>(new VolumeObject(Vector3(GetX() - width / 2, GetY(), 0), width, height));
}

float ZOrderClientControl::GetFogRate(int y) const {
    if (_fixedFogRate >= 0) return _fixedFogRate;
    if (!CHECK(_fogRate.size() > 0)) return 0;
    if (y < _fogRate.begin()->first) return _fogRate.begin()->second;
    const auto high = _fogRate.lower_bound(y);
    if (high == _fogRate.end()) return _fogRate.rbegin()->second;
    // Since y is at least the first key here, lower_bound can return the first entry only on an
    // exact match. Returning then keeps std::prev from stepping before the first entry.
    if (high->first == y) return high->second;
    const auto low = std::prev(high);
    // Example: y 250 lies between 207 and 298, so t = 43 / 91 ≈ 0.47 and the rate ≈ 0.53 * 0.15 +
    // 0.47 * 0.475 ≈ 0.30.
    const float t = float(y - low->first) / float(high->first - low->first);
    return (1 - t) * low->second + t * high->second;
}
