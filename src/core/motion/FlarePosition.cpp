/*
 * Times flares with one counter. The constructors set it, Update lowers it and adds a new pause
 * and life when a flare ends, and the queries read phase and progress from where it stands against
 * the flare's life.
 */
#include "core/motion/FlarePosition.h"

#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

#include <algorithm>
#include <limits>

namespace {
// Below this, a pause or the first wait counts as none.
constexpr float NO_WAIT = 0.00001f;
}  // namespace

FlarePosition::FlarePosition(
    float flareLife, bool flareOnce, float minFlarePause, float maxFlarePause, float beforeFirstFlare) {
    Init(flareLife, flareOnce, minFlarePause, maxFlarePause, beforeFirstFlare);
    // This only reports: Init has already stored the values.
    CHECK_AS(flareLife >= 0 && minFlarePause >= 0 && maxFlarePause >= 0,
        "flareLife >= 0 && minFlarePause >=0 && maxFlarePause >=0");
    // Example: life 0.5 with no pauses and no first wait starts the counter at 0.49999, inside [0,
    // life], so the flare runs at once.
    if (minFlarePause < NO_WAIT && maxFlarePause < NO_WAIT && beforeFirstFlare < NO_WAIT)
        _counter = flareLife - NO_WAIT;
}

FlarePosition::FlarePosition(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    // Times in seconds, each up to a day: a flare of data (a plant's, a counter's) may come from a
    // download, and a time of nan or an infinity would never flare or flare without end.
    const float longest = 86400.0f;
    const float flareLife = reader.GetFloatInRange("flareLife", 0.0f, longest);
    const bool flareOnce = reader.GetBool("flareOnce");
    const float minFlarePause = reader.GetFloatInRange("minFlarePause", 0.0f, longest);
    const float maxFlarePause = reader.GetFloatInRange("maxFlarePause", 0.0f, longest);
    Init(flareLife, flareOnce, minFlarePause, maxFlarePause, reader.GetFloatInRange("beforeFirstFlare", 0.0f, longest));
}

void FlarePosition::Init(
    float flareLife, bool flareOnce, float minFlarePause, float maxFlarePause, float beforeFirstFlare) {
    _flareLife = flareLife;
    _flareOnce = flareOnce;
    _minFlarePause = minFlarePause;
    // A max below the min is raised to it, so the pause range is never reversed.
    _maxFlarePause = maxFlarePause < minFlarePause ? minFlarePause : maxFlarePause;
    _beforeFirstFlare = beforeFirstFlare;
    _counter = flareLife + beforeFirstFlare;
}

void FlarePosition::Update(float dt) {
    if (_flareOnce && _flared && _counter <= 0) return;
    ASSERT(_flareLife >= 0);
    _counter -= dt;
    if (_counter <= 0) {
        _endRemainder = _counter;
        _flared = true;
        // Example: life 1, pauses 2 to 3, and the counter at -0.1 after a slow frame. A draw of
        // 2.5 gives 3.4, so the next flare starts 2.4 s later, with the overshoot taken off.
        if (!_flareOnce) _counter += Math::randomRange(_minFlarePause, _maxFlarePause) + _flareLife;
    } else {
        _endRemainder = 0;
    }
}

float FlarePosition::SecondsUntilFlare() const {
    if (_counter <= 0) return std::numeric_limits<float>::infinity();
    return std::max(_counter - _flareLife, 0.0f);
}

bool FlarePosition::IsFlaring() const { return 0 <= _counter && _counter <= _flareLife; }

float FlarePosition::GetPosition() const {
    // Example: life 2 and counter 0.5 give progress 1 - 0.25 = 0.75. A counter equal to the life,
    // or a life of 0, reads 1.
    if (IsFlaring() && _counter < _flareLife && _flareLife > 0) return 1 - _counter / _flareLife;
    return 1;
}
