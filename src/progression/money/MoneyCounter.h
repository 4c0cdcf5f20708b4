#pragma once
#include "core/motion/FlarePosition.h"
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariable.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "progression/money/MoneyDisplayData.h"

#include <memory>
#include <string>

// The player's money as a number that counts up to a new value instead of jumping to it. A second
// variable keeps the last value a counter settled on, so money earned while no counter showed it
// (a level won) is counted up once, by the next counter built; it never counts down.
//
// Idle, it shows the variable. When the value differs from the last target it counts from there
// to the value in 0.5 s, the text glowing brightest halfway; at construction a rise since the last
// settled value is counted with the element's own timer, which plays "counter" as it begins.
//
// A counter of the player's "Money" shows it less what the screen is still counting up elsewhere
// (UncountedMoney: a round's statistics): it goes along with that count, unit by unit, without a
// count of its own, and rests on the stored amount when that count ends.
class MoneyCounter {
public:
    // Creates the value variable with 0 when it is missing.
    explicit MoneyCounter(const MoneyCounterData& data);
    // Stores the current value as the old one: a count a screen change cut short is not repeated.
    ~MoneyCounter();
    MoneyCounter(const MoneyCounter&) = delete;
    MoneyCounter& operator=(const MoneyCounter&) = delete;

    void Update(float dt);
    // The money text centred on the point, not centred vertically, with its glow while counting.
    void Draw(const Point& point);

    // The number drawn now: the count's while it runs, else the variable's (less the money still
    // counted up elsewhere).
    int GetShownNumber();
    // The variable's value now.
    int GetValue() { return _value->GetValue(); }
    bool IsCounting() const { return _timer != nullptr; }

    // "MoneyPrefix", the amount and "MoneySuffix" of the text table, joined.
    static std::string MoneyText(int amount);

private:
    void StoreOldValue(int value);
    // The money still counted up elsewhere on the screen, for a counter of "Money"; else 0.
    int GetUncounted() const;

    ObjectSmartPointer<CommonPermanentVariable<Local, int>> _value;
    std::string _oldValueName;
    std::string _font;
    bool _isPlayersMoney;
    int _shownValue = 0;
    int _lastTarget = 0;
    std::unique_ptr<FlarePosition> _timer;
    // The sample that plays as the timer's flare begins ("" for none), until it has played.
    std::string _sample;
};
