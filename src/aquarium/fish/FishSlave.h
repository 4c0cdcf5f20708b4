#pragma once
#include "animation/effects/ParticleEffectHandle.h"
#include "animation/effects/ParticleEffectHolder.h"
#include "aquarium/clients/ZOrderClientControl.h"
#include "aquarium/fish/FishWay.h"
#include "core/math/FPoint.h"
#include "core/xml/model/XmlElement.h"

#include <memory>
#include <string>

// One of the three followers of a fish that leads a school (its kind's fishInfo "school" is
// exactly 1.0). The leader builds, holds, updates and draws it; the tank never sees it: it is in
// none of the tank's lists, is never saved, and gets no messages, mouse events, partners or
// group orders. It trails the leader's legs, keeps its distance to the leader within a wobbling
// margin, drops in with a new leader and is drawn at a fixed offset of its own (index 0 above,
// 1 level with, 2 below its place).
class FishSlave : public ZOrderClientControl, public FishWay {
public:
    // parent is the leader as a control, leader its way; kindTemplate the leader's copy of its
    // kind's template, with the leader's saved "state" appended when the leader was restored.
    FishSlave(const ObjectWeakPointer<Control>& parent, const FishWay& leader,
        const ObjectWeakPointer<XmlElement>& kindTemplate, int index);
    ~FishSlave() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override;
    void Update(float dt) override;

    // A follower is never stored: the leader's state rebuilds the school.
    ObjectSmartPointer<XmlElement> Save() override { return ObjectSmartPointer<XmlElement>(); }
    std::string GetKindName() override { return _name + "ControlTemplate"; }
    float GetZOrder() override { return float(_pointB.z) / float(FRONT_LEVEL); }
    float GetX() override;
    float GetY() override;
    float GetWidth() override;
    float GetHeight() override;

    using FishTrajectory::UnprojectY;
    float UnprojectY(float screenY) override { return UnprojectY(screenY, GetZOrder()); }
    // Not while its box overlaps a tank client in the depth range it would cross (outside the
    // tank's invisible band, where nobody sees it pass).
    bool CanChangeDepth() override;
    bool IsFree() override { return _stateId == 0 || _stateId == 6; }
    // Its pace against the leader wobbles by it.
    bool ReadsFollowWobble() const override { return true; }

    // Carried by the landing net while the school is sold: the next draw moves the follower
    // towards target by blend, once.
    void SetCatchMark(const FPoint& target, float blend);

    int GetStateId() const { return _stateId; }
    const FPoint& GetSchoolOffset() const { return _schoolOffset; }
    bool IsDropping() const { return _dropFlare != nullptr; }

    // The follower's state ids: free, bought (dropping in), following the leader.
    static constexpr int STATE_FREE = 0;
    static constexpr int STATE_STUDY = 1;
    static constexpr int STATE_FOLLOWING = 6;
    static constexpr int STATE_BOUGHT = 10;

protected:
    // The fish's place, not the control's position.
    using FishTrajectory::_position;

private:
    void ReadInfo(const ElementReader& kind);
    void Restore(const ElementReader& state);
    void DropIn();
    void Follow();
    void MatchSpeed();
    // Heads for point so that the mouth ends at distance from it, at angle (degrees).
    void ApproachPoint(const FishPoint& point, float distance, float angle);

    const FishWay& _leader;
    int _stateId = STATE_BOUGHT;
    float _accTime = 1.0f;
    float _maxPause = 0.0f;
    float _minPause = 0.0f;
    std::unique_ptr<FlarePosition> _stateTimer;
    std::unique_ptr<FlarePosition> _speedFlare;
    std::string _name;
    UsingPointer<Texture> _shadow;
    UsingPointer<Texture> _bubble;
    ParticleEffectHolder _pathBubbles;
    ParticleEffectHandle _pathEffect;
    ParticleEffectHolder _hearts;
    int _emotionX = 0;
    int _emotionY = 0;
    int _mouthX = 0;
    int _mouthY = 0;
    ObjectSmartPointer<PermanentVariableOrDef<Local, bool>> _inLove;
    bool _loveTaken = false;
    FPoint _lastEmotion;
    FPoint _schoolOffset;
    std::unique_ptr<FlarePosition> _dropFlare;
    float _dropHeight = 0.0f;
    bool _isObject = false;
    float _studyStartSpeed = 0.0f;
    float _studyStartDist = 0.0f;
    bool _catchMarked = false;
    FPoint _catchTarget;
    float _catchBlend = 0.0f;
};
