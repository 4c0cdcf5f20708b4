#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/TimedSpline.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "progression/choose/ChooseControlItem.h"

#include <memory>
#include <string>

class FlyByPathEffect;
class Waterplant;

// A cup on the tank choice screen's shelf: a tank's Silver or Gold cup, or the mega cup. A cup
// not earned shows only a faint wobbling ghost under the mouse. A cup earned since the last
// visit is presented once ("First Show"): the screen darkens over the tank view, the cup flies
// along its keyed path to its place with a title floating up, and when it has settled (and an
// arrival effect has played) it reports "cup at the position". The mega cup rises into view from
// its bottom edge between two fireworks. A shown cup glows under the mouse, plays a sample when
// clicked and now and then replays its effect.
class ChooseControlCup : public ChooseControlItem {
public:
    // embedded: the screen's tank view (none for the mega cup); shown: the cup stands in place.
    ChooseControlCup(const ElementReader& reader, const ObjectWeakPointer<Control>& embedded, bool shown);
    ~ChooseControlCup() override;

    float GetDepth() override { return _z; }
    float GetX() override { return _x; }
    float GetY() override { return _y; }
    bool HitTest(int x, int y) override;
    bool IsBusy() override { return _busy; }
    void Draw() override;
    void Update(float dt) override;
    std::string GetMessage() override;
    void AcceptMessage(const std::string& message) override;
    void OnClick() override;
    void OnMouseEnter() override { _hovered = true; }
    void OnMouseLeave() override { _hovered = false; }

    // What tests read.
    bool IsShown() const { return _shown; }
    float GetRevealPosition() const { return _revealPosition; }
    float GetScale() const { return _scale; }
    float GetAlpha() const { return _alpha; }

private:
    struct Curves {
        TimedSpline x, y, z, scale, alpha;
    };
    void ReadPath(const ElementReader& exact);
    void SampleCurves(const Curves& curves, float t);
    void StartEffect();
    void DrawTank();
    void DrawMega();
    void DrawCupWithAura();
    void DrawEffectsAt(ParticleEffectHolder& effects, const FPoint& at);
    void DrawSecondEffects();
    void DrawGhost();
    void DrawReveal();
    void DrawTitle();

    UsingPointer<Texture> _cup;
    UsingPointer<Texture> _aura;
    UsingPointer<Texture> _shadow;
    std::unique_ptr<Waterplant> _ghost;
    bool _hasPath = false;
    bool _mega = false;
    float _x = 0.0f, _y = 0.0f, _z = 0.0f, _scale = 1.0f, _alpha = 1.0f;
    Curves _path;
    std::unique_ptr<FlarePosition> _showTimer, _flyTimer, _fadeInTimer, _fadeOutTimer, _glowTimer;
    std::string _effectName;
    FPoint _effectOffset;
    ParticleEffectHolder _effects;
    std::string _secondEffectName;
    FPoint _secondEffectPoint;
    ParticleEffectHolder _secondEffects;
    ParticleEffectHolder _fireworks;
    Point _shadowDisplacement;
    Point _auraDisplacement;
    bool _shown = false;
    bool _hovered = false;
    float _hoverGlow = 0.0f;
    bool _busy = false;
    float _showStart = 0.0f, _showTime = 0.5f, _flyStart = 0.0f, _flyTime = 1.0f, _fadeStart = 0.0f, _fadeTime = 1.5f;
    float _arrivalCountdown = 0.0f;
    ObjectWeakPointer<Control> _embedded;
    std::string _message;
    std::unique_ptr<FlyByPathEffect> _flyBy;
    std::string _soundFly;
    std::string _soundClick;
    std::string _title;
    bool _titleRunning = false;
    float _titleTime = 0.0f;
    Curves _titleCurves;  // x, y, scale and alpha of the title
    TimedSpline _titleAngle;
    float _revealPosition = -2.0f;
    float _revealEdge = 0.1f;
    float _idleCountdown = 0.0f;
};
