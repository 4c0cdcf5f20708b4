#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "core/math/ExactPositionSpline.h"
#include "core/math/FPoint.h"
#include "core/math/TimedSpline.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/render/LoadedVertexBuffer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "progression/choose/ChooseControlItem.h"
#include "progression/choose/ModelTexture.h"

#include <memory>
#include <string>
#include <vector>

// One tank on the tank choice screen: a small picture of a book that rises under the mouse and,
// when clicked, becomes a 3-D book (left cover, right cover and page models) flying along a keyed
// path towards the viewer and opening its cover, inside which the screen's embedded control (the
// tank view) is drawn. A locked book shows a lock, shakes when clicked, and breaks its lock in
// four seconds once the previous tank has a cup.
//
// Commands: "Undo" (fly back into place, open at first), "Stand by" (rest closed), "TryUnlock".
// Reports (while pending): "want to send:" + the message value (click), "want to send:let exit"
// (the fly-out ended), "book at the position" (the fly-back ended), "lock book move finished " +
// id (a third into the lock shake), "unlocking", "unlocked " + id.
class ChooseControlBook : public ChooseControlItem {
public:
    ChooseControlBook(const ElementReader& reader, const ObjectWeakPointer<Control>& embedded, bool unlocked);
    ~ChooseControlBook() override;

    float GetDepth() override;
    float GetX() override;
    float GetY() override;
    bool HitTest(int x, int y) override;
    bool IsBusy() override { return _flying; }
    void Draw() override;
    void Update(float dt) override;
    std::string GetMessage() override { return _messagePending ? _message : std::string(); }
    void AcceptMessage(const std::string& message) override;
    void OnClick() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool IsClickable() override { return true; }

    // What tests read.
    const ExactPositionSpline& GetSample() const { return _position[_curFly].pose; }
    float GetOpenAngle() const { return _openAngle; }
    bool IsUnlocked() const { return _unLocked; }
    bool IsCoverOpen() const { return _coverOpen; }
    int GetCurrentPath() const { return _curFly; }

private:
    // A keyed pose path with its duration (maxTime) and the time along it (curTime), seconds.
    struct Path {
        ExactPositionSpline pose;
        float maxTime = 1.0f;
        float curTime = 0.0f;
    };
    struct AnimationItem {
        std::string messageStart;
        std::string messageEnd;
        std::string receiver;
    };

    void ReadPaths(const ElementReader& reader);
    void ChoosePath();
    // Samples the current path at curTime / maxTime.
    void Sample();
    ExactPositionSpline& Pose() { return _position[_curFly].pose; }
    Path& Current() { return _position[_curFly]; }
    void SaveYCurve();
    void HoverStep(float dt);
    void FlyOut(float dt);
    void FlyBack(float dt);
    void LockShake(float dt);
    void TryUnlock();
    void StartEffects(const std::vector<std::string>& names);
    void CheckOpenAngles();

    void DrawBook();
    void DrawPicture();
    void DrawCoverContents(bool asUnlocked);
    void DrawShadow(const FPoint& at);
    void DrawLock();
    void DrawLockedTitle();

    float _maxOpenAngle = 180.0f;
    std::string _bookId;
    bool _clicked = false;
    bool _flying = false;
    bool _messagePending = false;
    bool _returning = false;
    bool _coverOpen = false;
    bool _unLocked = false;
    std::unique_ptr<FlarePosition> _unlockFlare;
    bool _hovered = false;
    bool _atRest = true;

    UsingPointer<Texture> _icon;
    UsingPointer<Texture> _lockedIcon;
    UsingPointer<Texture> _shadow;
    UsingPointer<Texture> _lockTexture;
    float _lockX = 0.0f;
    float _lockY = 0.0f;
    float _lockZoom = 1.0f;

    ObjectWeakPointer<Control> _embedded;
    ObjectSmartPointer<Control> _coverChild;
    ObjectSmartPointer<Control> _lockChild;
    ObjectSmartPointer<Control> _titleChild;

    ObjectSmartPointer<LoadedVertexBuffer> _leftModel;
    ObjectSmartPointer<LoadedVertexBuffer> _rightModel;
    ObjectSmartPointer<LoadedVertexBuffer> _pageModel;
    ModelTexture _leftTexture;
    ModelTexture _rightTexture;
    ModelTexture _pageTexture;

    TimedSpline _savedY;
    float _exactX = 0.0f;
    float _exactY = 0.0f;
    std::vector<Path> _position;
    int _curFly = 0;
    int _noneIndex = 0;
    int _silverIndex = 0;
    int _goldIndex = 0;
    int _lockIndex = 0;
    float _iconX = 0.0f;
    float _iconY = 0.0f;
    float _iconZ = 0.0f;
    std::string _message;
    std::string _messageValue;
    float _aquaScale = 1.0f;
    float _aquaX = 0.0f;
    float _aquaY = 0.0f;
    float _openStartTime = 0.0f;
    float _openTime = 1.0f;
    float _zUpTime = 0.0f;
    float _openProgress = 0.0f;
    float _openAngle = 0.0f;
    float _modelScale = 7.1f;

    ParticleEffectHolder _effects;
    std::vector<std::string> _mouseEffects;
    std::vector<std::string> _lockMouseEffects;
    std::vector<std::string> _lockEffects;
    FPoint _mouseEffectPoint;
    std::vector<AnimationItem> _titleItems;
    std::vector<AnimationItem> _lockItems;
    int _titleState = 0;
    float _titleTime = 0.0f;
    float _titlePeriod = 0.0f;
    bool _lockAnimationRunning = false;
    float _lockTime = 0.0f;
    float _lockPeriod = 0.0f;
    UsingPointer<Texture> _wave;
    std::string _normalToolTip;
    std::string _lockToolTip;
    TimedSpline _pulse;
};
