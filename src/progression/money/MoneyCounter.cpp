#include "progression/money/MoneyCounter.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"
#include "progression/money/UncountedMoney.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PS = PermanentStorage;

namespace {

// A change while idle is counted in this time.
constexpr float CHANGE_COUNT_TIME = 0.5f;

}  // namespace

MoneyCounter::MoneyCounter(const MoneyCounterData& data)
    : _oldValueName(data.oldValueStoreTo), _font(data.font),
      _isPlayersMoney(data.variableName == PlayerProgress::Money().Name()) {
    // A name the element lacks was reported by its reader; no variable without a name is stored.
    // A player who has none yet (one switched to while the counter shows) has nothing to spend.
    if (data.variableName.empty())
        _value = ObjectSmartPointer<CommonPermanentVariable<Local, int>>(new PermanentVariable<Local, int>(""));
    else
        _value = ObjectSmartPointer<CommonPermanentVariable<Local, int>>(
            new PermanentVariableOrDef<Local, int>(data.variableName, 0));
    const int current = _value->GetValue();
    if (!_oldValueName.empty() && PS::IsLocalNameDefined(_oldValueName) && PS::GetLocalInt(_oldValueName) < current) {
        const CountingFlareData& flare = data.countingFlare;
        _timer.reset(new FlarePosition(
            flare.flareLife, flare.flareOnce, flare.minFlarePause, flare.maxFlarePause, flare.beforeFirstFlare));
        _sample = "counter";
        _shownValue = _lastTarget = PS::GetLocalInt(_oldValueName);
    } else {
        _shownValue = _lastTarget = current;
        StoreOldValue(current);
    }
}

MoneyCounter::~MoneyCounter() { StoreOldValue(_value->GetValue()); }

void MoneyCounter::StoreOldValue(int value) {
    if (!_oldValueName.empty()) PS::SetLocalInt(_oldValueName, value);
}

int MoneyCounter::GetUncounted() const { return _isPlayersMoney ? UncountedMoney::Get() : 0; }

void MoneyCounter::Update(float dt) {
    const int uncounted = GetUncounted();
    if (uncounted > 0) {
        // The statistics count this money up: the number follows their count (GetShownNumber) and
        // settles on the stored amount with it, so no count of its own starts behind theirs.
        _timer.reset();
        _sample.clear();
        _lastTarget = _value->GetValue();
        return;
    }
    const int current = _value->GetValue();
    if (_timer == nullptr) {
        if (current == _lastTarget) return;
        _timer.reset(new FlarePosition(CHANGE_COUNT_TIME, true, 0.0f, 0.0f, 0.0f));
        _sample.clear();
        _shownValue = _lastTarget;
    }
    _timer->Update(dt);
    ComingChanges::Announce(_timer->SecondsUntilFlare());
    const bool isFlaring = _timer->IsFlaring();
    // The flare has begun once its counter fell below its life (position under 1) or ended.
    if (!_sample.empty() && (_timer->HasFlared() || (isFlaring && _timer->GetPosition() < 1.0f))) {
        Sound::soundSystem.PlaySamplePanned(_sample, Sound::SoundSample::NO_PAN, false);
        _sample.clear();
    }
    if (isFlaring) {
        // Apart by more than an int holds when a stored old value was absurd: counted in doubles.
        const double difference = static_cast<double>(current) - static_cast<double>(_lastTarget);
        _shownValue = static_cast<int>(std::llround(_lastTarget + difference * _timer->GetPosition()));
    }
    // A one-shot timer whose step ends exactly at 0 stays "flaring" at its end for good: the flare
    // counts as complete once it has ended, or the count would never settle and store its value.
    if (_timer->HasFlared()) {
        _lastTarget = current;
        StoreOldValue(current);
        _timer.reset();
    }
}

int MoneyCounter::GetShownNumber() {
    if (_timer != nullptr && !_timer->HasFlared()) return _shownValue;
    // Below the stored amount by what is still counted up: both ints, the difference in a wider one.
    const long long shown = static_cast<long long>(_value->GetValue()) - GetUncounted();
    return static_cast<int>(std::max<long long>(shown, std::numeric_limits<int>::min()));
}

void MoneyCounter::Draw(const Point& point) {
    const std::string text = MoneyText(GetShownNumber());
    RenderDevice& device = Render::device;
    device.SetCurrentFont(_font);
    device.PrintString(point, text, 1.0f, 2, false);
    if (_timer == nullptr || !_timer->IsFlaring()) return;
    const float p = _timer->GetPosition();
    BlendScope add(device, BlendMode::Add);
    AlphaScope glow(device, (0.25f - (p - 0.5f) * (p - 0.5f)) * 4.0f);
    device.PrintString(point, text, 1.0f, 2, false);
}

std::string MoneyCounter::MoneyText(int amount) {
    return resourceManager.GetString("MoneyPrefix") + Int::ToString(amount) + resourceManager.GetString("MoneySuffix");
}
