/*
 * Runs a plant's fade cycle as one countdown. NewCycle draws the shown and hidden times, Update
 * counts the remaining time down and draws a new cycle at zero, and GetAlpha reads the phase from
 * how much time is left.
 */
#include "aquarium/plants/PlantVisibility.h"

#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

#include <algorithm>

PlantVisibility::PlantVisibility(const ElementReader& reader) {
    // Times in seconds, each up to an hour.
    const float longest = 3600.0f;
    _visible = reader.GetFloatInRange("visible", 0.0f, longest);
    _hide = reader.GetFloatInRange("hide", 0.0f, longest);
    _change = reader.GetFloatInRange("change", 0.0f, longest);
    _variety = reader.GetFloatInRange("variety", 0.0f, longest);
    // Each fade divides by its length.
    if (!(_change > 0)) {
        reader.ReportFault("change", "change > 0");
        _change = 0;
    }
    NewCycle();
}

void PlantVisibility::NewCycle() {
    _shownTime = std::max(0.0f, _visible + Math::randomRange(-_variety, _variety));
    _hiddenTime = std::max(0.0f, _hide + Math::randomRange(-_variety, _variety));
    _remaining = 2 * _change + _shownTime + _hiddenTime;
}

void PlantVisibility::Update(float dt) {
    _remaining -= dt;
    if (_remaining <= 0) NewCycle();
}

float PlantVisibility::GetAlpha() const {
    const float t = _remaining;
    const float c = _change;
    const float v = _shownTime;
    if (!CHECK_AS(t >= 0, "false")) return 0;
    // With change 2, shown 5 and hidden 3, the cycle starts at 12: above 9 the alpha is 0, at 8 it
    // is 0.5, from 7 down to 2 it is 1, and at 1 it is 0.5.
    if (t > 2 * c + v) return 0;
    if (t > c + v) return std::max(0.0f, 1 - (t - c - v) / c);
    if (t > c) return 1;
    return c > 0 ? t / c : 1;
}
