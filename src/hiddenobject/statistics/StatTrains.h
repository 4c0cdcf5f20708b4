#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "core/math/TimedSpline.h"
#include "hiddenobject/effects/ISpyProcess.h"
#include "hiddenobject/statistics/StatAppearance.h"

// The bonus trains of the statistics panel: a particle effect "EffectWay" that flies from a piece
// of the play screen's HUD into the value of its row, while that piece is drawn once more (through
// its "... holder", a message-drawn control) to show where the bonus comes from. Rows live in the
// panel's coordinates: the trains turn the HUD's screen points into them, and draw the HUD at the
// screen's own place.
namespace Stat {

// A straight flight of 0.7 s ending at the row's value time: x linear, y by the square of the
// progress. A flight that starts in a skip (a frame of a second or more) plays no sample and
// makes no effect.
class Train : public ISpyProcess {
public:
    static constexpr float FLIGHT_TIME = 0.7f;

    Train(int x, int y, float valueTime, const Point& panelPos, const FPoint& screenStart);

    bool IsFinished() override { return false; }
    void Draw() override;
    void Update(float dt) override;

protected:
    // What the train shows of the HUD, in screen coordinates.
    virtual void UpdateHud(float dt) = 0;
    virtual void DrawHud() = 0;
    // Draws the holder's content, scaled by scale about the screen point (x, y).
    static void DrawHolder(const std::string& holder, float scale, float x, float y);
    // The swell of the clock and the money panel: 1 to 1.08 and back, by the HUD's progress.
    static const TimedSpline& Swell();

    Point _panelPos;

private:
    FPoint _start;
    FPoint _end;
    Appearance _flight;
    ObjectSmartPointer<ParticleEffectWrapper> _effect;
    bool _isEffectStopped = false;
    ParticleEffectWrapperList _effects;
};

// The time bonus, from the clock: the clock holder is hidden from 1.2 s before the value time
// and drawn by the train for 2 s, darkening to grey and back while it swells about the clock's
// middle, then shown again.
class TimeBonus : public Train {
public:
    TimeBonus(int x, int y, float valueTime, const Point& panelPos);

protected:
    void UpdateHud(float dt) override;
    void DrawHud() override;

private:
    Appearance _hud;
    bool _isHudOver = false;
    FPoint _clock;  // the clock's middle on the screen
};

// The hint bonus, from the hints: the modal dialog's backdrop opens a window over the hints (the
// mask "gamefield_panel_hintmask") for 2 s, its inverted picture fading out and in; the hints'
// title glows a little later for 2.5 s.
class HintBonus : public Train {
public:
    HintBonus(int x, int y, float valueTime, const Point& panelPos);

protected:
    void UpdateHud(float dt) override;
    void DrawHud() override;

private:
    Appearance _mask;
    bool _isMaskOver = false;
    Appearance _glow;
};

// The level's money, from the money panel: the panel swells and fades for 2 s, the amount glows
// a little later for 2.5 s.
class ItemMoney : public Train {
public:
    ItemMoney(int x, int y, float valueTime, const Point& panelPos);

protected:
    void UpdateHud(float dt) override;
    void DrawHud() override;

private:
    Appearance _panel;
    Appearance _glow;
};

// The mega bonus, from the target panel: a flight of 2 s along a curve over the bubbles, ending
// at the value time. The targets holder is hidden while the train draws the targets, greyed in
// the middle of the flight; the target panel hears where the effect is at every step (its bubbles
// pop as it passes), then "Bonus effect killed". A long frame is run in steps of 0.05 s, so a
// skip still passes every bubble.
class MegaBonus : public ISpyProcess {
public:
    static constexpr float FLIGHT_TIME = 2.0f;
    static constexpr float SKIP_STEP = 0.05f;

    MegaBonus(int x, int y, float valueTime, const Point& panelPos);

    bool IsFinished() override { return false; }
    void Draw() override;
    void Update(float dt) override;

private:
    void Step(float dt);

    Point _panelPos;
    SplinePath<FPoint> _path;
    Appearance _flight;
    bool _isOver = false;
    ObjectSmartPointer<ParticleEffectWrapper> _effect;
    ParticleEffectWrapperList _effects;
};

}  // namespace Stat
