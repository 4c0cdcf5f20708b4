#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/math/SplinePath.h"
#include "hiddenobject/effects/ISpyProcess.h"
#include "hiddenobject/statistics/StatAppearance.h"
#include "hiddenobject/statistics/StatIncreaser.h"

#include <string>
#include <vector>

// The rows of the statistics panel that show amounts, and the tip under them.
namespace Stat {

// An amount as the game writes money: "MoneyPrefix", the number, "MoneySuffix".
std::string MoneyText(int value);

// The level's total in "loading", centred on (x, y): at its appear time it plays "stat_total" and
// spins in over 0.6 s (fading in, shrinking from 20 times its size, turning twice); then the
// panel's pulsator pulses and the particle effect "StatAppearTotal" bursts at (x, y).
class TotalMoney : public ISpyProcess {
public:
    static constexpr float SPIN_TIME = 0.6f;

    TotalMoney(int x, int y, float appearTime, int value);

    bool IsFinished() override { return false; }
    void Draw() override;
    void Update(float dt) override;

private:
    int _x;
    int _y;
    Appearance _appearance;
    std::string _text;
    bool _isLanded = false;
    SplinePath<float> _alpha;
    SplinePath<float> _scale;
    SplinePath<float> _rotation;
    ParticleEffectWrapperList _effects;
};

// A money value in "welcome", right-aligned at x and vertically centred on y, its counter running
// from 0 up to the value from its appear time; a positive value arrives with the particle effect
// "StatAppearMoney" at (x - 20, y) and "stat_bonus_train_arrive". The text wobbles for 0.7 s.
// A value below 0 shows 0.
class Money : public ISpyProcess {
public:
    Money(int x, int y, float appearTime, int value);

    bool IsFinished() override { return false; }
    void Draw() override;
    void Update(float dt) override;

    const Increaser& GetCounter() const { return _counter; }

private:
    int _x;
    int _y;
    int _value;
    Appearance _appearance;
    Increaser _counter;
    ParticleEffectWrapperList _effects;
};

// The next of the numbered tips "Tip1", "Tip2", ... (the player's "NTip" counts them, back to 1
// after the last one defined) in "white_text_14", cut to lines no wider than the width and
// centred as a block; the title "Tip" in "panel_text" above; the lowest line at y. It rises into
// place over 0.5 s.
class Tip : public ISpyProcess {
public:
    Tip(int x, int y, float appearTime, int width);

    bool IsFinished() override { return false; }
    void Draw() override;
    void Update(float dt) override { _appearance.Update(dt); }

    // From y to the top of the title: what the tip takes of the panel.
    int GetHeight() const { return _height; }

private:
    int _x;
    int _y;
    Appearance _appearance;
    int _number = 1;
    std::vector<std::string> _lines;
    std::string _title;
    int _lineHeight = 0;
    int _titleOffset = 0;
    int _height = 0;
};

}  // namespace Stat
