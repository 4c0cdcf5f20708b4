#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/math/FPoint.h"
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "hiddenobject/targetpanel/MegaBubble.h"

// The numbered bubbles of the target panel: ten in a row for the diver's rounds, the collector's
// finds and the gold rush's share collected. Each wobbles a little about its place.
class TargetBubble : public Interface {
public:
    // Bubble index (1 to 10) on the row from (242, y) to (570, y); the collector's and the gold
    // bubbles are shifted a little at random.
    TargetBubble(int index, float y, bool jitter, float sizeMin, float sizeMax);

    int GetIndex() const { return _index; }
    const FPoint& GetPosition() const { return _position; }

protected:
    // The wobble's offset and scale at the bubble's age.
    FPoint Wobble() const;
    float WobbleScale() const;
    // The number, centred at (x, y) in the font with the alpha.
    void DrawNumber(const std::string& font, float alpha, float x, float y) const;

    int _index;
    FPoint _position;
    ObjectSmartPointer<Texture> _done;
    ObjectSmartPointer<Texture> _next;
    // Held in use while the bubble lives: the gold bubble draws them itself.
    UsingPointer<Texture> _doneInUse;
    UsingPointer<Texture> _nextInUse;
    float _size;
    float _age;
};

// Done (filled) once the collector has found its item of that number.
class CollectorBubble : public TargetBubble {
public:
    explicit CollectorBubble(int index);

    void SetDone();
    void Update(float dt);
    void Draw();

    bool IsDone() const { return _isDone; }

private:
    ObjectSmartPointer<SmoothTextureChanger> _changer;
    bool _isDone = false;
    float _doneTime = 0.0f;
    float _labelAlpha = 0.5f;
};

// A round of the diver: waiting, current (larger, its number bright) or done.
class DiverBubble : public TargetBubble {
public:
    enum State { STATE_DONE = 0, STATE_CURRENT = 1, STATE_NEXT = 2 };

    explicit DiverBubble(int index);

    void SetDone();
    void SetCurrent();
    // The mega bonus passes: the pop and a dollar burst, once.
    void Pop();
    void Update(float dt);
    void Draw();

    State GetState() const { return _state; }
    const Stat::MegaBubble& GetPop() const { return _pop; }

private:
    ObjectSmartPointer<SmoothTextureChanger> _changer;
    State _state = STATE_NEXT;
    float _currentTime = 0.0f;
    float _doneTime = -10.0f;
    float _nextAlpha = 0.5f;
    Stat::MegaBubble _pop;
    ParticleEffectWrapperList _effects;
};

// A tenth of the gold rush's amount: it fills from left to right, never emptying.
class GoldBubble : public TargetBubble {
public:
    explicit GoldBubble(int index);

    void SetFill(float fill);
    void Pop();
    void Update(float dt);
    void Draw();

    float GetFill() const { return _fill; }
    bool IsFull() const { return _isFull; }
    const Stat::MegaBubble& GetPop() const { return _pop; }

private:
    float _fill = 0.0f;
    bool _isFull = false;
    float _fullTime = 0.0f;
    Stat::MegaBubble _pop;
    ParticleEffectWrapperList _effects;
};
