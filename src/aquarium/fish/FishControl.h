#pragma once
#include "animation/effects/LayeredEffectList.h"
#include "animation/effects/ParticleEffectHandle.h"
#include "animation/effects/ParticleEffectHolder.h"
#include "aquarium/clients/ZOrderClientControl.h"
#include "aquarium/fish/FishSlave.h"
#include "aquarium/fish/FishStates.h"
#include "aquarium/fish/FishWay.h"
#include "aquarium/fish/LandingNet.h"
#include "core/math/Color.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/files/SFileReader.h"
#include "engine/textures/Texture.h"
#include "gui/framework/input/MousePosRememberer.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

class FishWishes;

// One fish of a tank, a client of the tank scene built from the element "FishControl": from a
// tank layout or the shop ("name" = the kind, whose template is "<name>ControlTemplate"; it drops
// in from above) or from its saved element (with a "state" child; it goes on where it was).
//
// It swims with its way (FishWay), picks what to do next from the line script "fish.s" and from
// the commands of the tank, the shop and other fish (its state machine, FishStates), shows wish
// clouds, hearts and bubbles, reacts to the mouse as its kind says ("mouseAction"), chases a
// partner fish in the tank's follow games, and leads three followers (FishSlave) when its
// kind's "school" is exactly 1.0. The followers are the fish's alone: the tank never sees them.
class FishControl : public ZOrderClientControl,
                    public FishWay,
                    public MousePosRememberer,
                    public FishStates,
                    public SFileReader {
public:
    FishControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~FishControl() override;

    // --- the control ---
    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    // --- the tank's client ---
    // Empty while the fish is being sold; a grouped fish leaves its group and saves as swimming.
    ObjectSmartPointer<XmlElement> Save() override;
    std::string GetKindName() override { return _name + "ControlTemplate"; }
    // The depth of the end of the current leg.
    float GetZOrder() override { return float(_pointB.z) / float(FRONT_LEVEL); }
    float GetX() override;
    float GetY() override;
    float GetWidth() override;
    float GetHeight() override;
    ObjectSmartPointer<VolumeObject> CreateVolumeObject() override;
    bool JoinGroup(const std::vector<WayPoint>& waypoints, int index, const std::string& groupName) override;
    // An opaque pixel of the frame drawn last under the cursor.
    bool IsUnderMouse() override;
    // A fish in a group run, being studied, sold or bought is not ready.
    bool IsReadyForGroup() override { return _stateId < GROUPED; }
    // Forms a group run of the fish of this fish's kind that are ready; false when too few join.
    bool TryCreateGroup() override;
    // Not while the fish is sold or just bought.
    bool ShowWish() override;
    bool ShowWishPicture(const std::string& textureId) override;
    // "order to x,y,z,distance,angle" (only below the busy states, and with five numbers); any
    // other command goes to the action picker.
    bool TakeCommand(const std::string& command) override;
    void ShowHearts() override;
    // Waits while a pill is pending.
    void StartSell() override;
    // A lone fish turns away from a danger ahead and darts off; the leader of a group, or a fish
    // turning, only speeds up.
    void RunAwayFrom(int x, int y) override;
    void BlowBubbles() override { ChooseAction("start_test_bubbles_puf"); }
    // Another fish to chase for two minutes; anything else (or nothing) ends the chase.
    void SetPartner(const ObjectSmartPointer<ZOrderClientControl>& partner) override;

    // --- the fish's own operations ---
    // Back to plain swimming towards a new destination (not while a pill is pending).
    void StopActivity() override;
    // Out of the group run, back to the state it interrupted (or swimming).
    void LeaveGroup() override;
    // The name gets "Sold" (name-addressed commands miss from now on) and the way out is laid.
    virtual void MarkSold();

    // --- the way's questions ---
    using FishTrajectory::UnprojectY;
    float UnprojectY(float screenY) override { return UnprojectY(screenY, GetZOrder()); }
    bool CanChangeDepth() override;
    bool IsFree() override { return _stateId == SWIMMING || _stateId == GROUPED; }

    // --- behaviour ---
    // Interprets a command ("swim 1..5", "study 3..5", "hide 3..4", "eat 3..4", "start_sell",
    // ...); true only for "swim" and for a "hide" that found a plant.
    bool ChooseAction(const std::string& command);
    // Whether the fish swims at (about) its least speed.
    bool IsSwimmingSlowly() const { return _speed <= _minSpeed + 1.0f; }
    // Swims so that the mouth meets target while the body points along angle (degrees), distance
    // away from it; time is the seconds to take (-1 none).
    void ApproachPoint(const FishPoint& target, float distance, float angle, float time);

    // --- what the tank and tests read ---
    const std::string& GetName() const { return _name; }
    bool IsPillPending() const { return _pillPending; }
    bool HasWish() const { return _wishes != nullptr; }
    const FishWishes* GetWishes() const { return _wishes.get(); }
    const std::vector<ObjectSmartPointer<FishSlave>>& GetFollowers() const { return _followers; }
    ObjectWeakPointer<FishControl> GetPartner() const { return _partner; }
    float GetFishSize() const { return _bodyScale; }
    float GetMinSpeed() const { return _minSpeed; }

    // The fog key of a depth key: nearer fish are hazier by fewer steps.
    static int FogKey(float zOrder);
    // The render depth a fog rate places the fish at.
    static float FogDepth(float rate);
    // The shadow's alpha at height y: full on the ground, gone from 150 up.
    static float ShadowAlpha(float y);
    // The feeding point of a tank ("1".."3") for "eat" or "medic", "x,y"; "" for another tank.
    static std::string FeedingPoint(const std::string& tankId, bool medic);
    // How far the fog colour has gone towards the water's at height y of a tank whose top is maxY.
    static float FogBlend(float y, float maxY);
    // An approach angle (degrees, 0..360) near the bottom turns towards the horizontal, so the
    // fish does not dive into the ground.
    static float FlattenNearBottom(float angle, float y);

protected:
    using FishTrajectory::_position;

    // Construction, in steps.
    FishControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe,
        const ObjectSmartPointer<XmlElement>& kind);
    // A copy of the kind's template, with the saved "state" appended for the followers.
    static ObjectSmartPointer<XmlElement> CopyKind(const ObjectWeakPointer<XmlElement>& xe);
    void ReadKind(const ElementReader& kind);
    void Restore(const ElementReader& state);
    void DropIn();
    void BuildFollowers();

    // The per-frame steps.
    void NextLine();
    void UpdateArrival();
    void UpdatePartnerChase(float dt);
    void UpdateBreath(float dt);
    void UpdateMouseFollow(float dt);
    void FollowMouth(float depth);
    void UpdateSpeedFlare(float dt);
    void EndGroupRun();
    void ReleaseGroupValue();

    // Drawing, in steps.
    void DrawShadow(float floorLine, float scale);
    void PlaceSaleNet(float& screenY);
    void DrawAnchored(const FPoint& emotion);
    Color TintColour() const;

    // The actions.
    bool Hide(float low, float high);
    bool EatOrMedic(float low, float high, bool medic);
    void CursorLove();
    void SetActionTime(float seconds);
    void ShowLove();
    // The wish bubble with the icon, replacing any shown; kind "Wish" is a fixed picture.
    void ShowWishBubble(const std::string& textureId, const std::string& kind);
    bool OrderTo(const std::string& argument);
    void RebuildSpeedFlare();
    void ClearStudyingSlot();
    void FinishLoveAndBubbles();
    FPoint MouthOnScreen(float depth) const;

    std::string _name;
    std::string _tankId;
    ObjectSmartPointer<XmlElement> _kindTemplate;
    bool _jump = false;
    float _accTime = 1.0f;
    float _minPause = 0.0f;
    float _maxPause = 0.0f;
    std::unique_ptr<FlarePosition> _speedFlare;
    std::unique_ptr<FlarePosition> _actionTimer;
    float _studyAngle = 0.0f;
    float _studyStartSpeed = 0.0f;
    float _studyStartDist = 0.0f;
    int _mouseAction = 0;
    float _school = 0.0f;
    bool _study = false;
    std::list<WayPoint> _orders;
    bool _pillPending = false;
    int _tintPhase = 0;
    std::unique_ptr<FlarePosition> _tintFlare;
    bool _isObject = false;
    Point _lastMouse;
    float _idleTime = 0.0f;
    int _emotionX = 0;
    int _emotionY = 0;
    int _mouthX = 0;
    int _mouthY = 0;
    int _sideHeight = 0;
    FPoint _lastEmotion;
    ParticleEffectHolder _trail;
    ParticleEffectHolder _hearts;
    ParticleEffectHandle _loveEffect;
    ParticleEffectHandle _bubbleEffect;
    LayeredEffectList _puffs;
    float _breathTimer = 0.0f;
    std::unique_ptr<FishWishes> _wishes;
    std::unique_ptr<FlarePosition> _dropFlare;
    float _dropHeight = 0.0f;
    UsingPointer<Texture> _shadow;
    float _wishDelay = 0.0f;
    // A weak link: a partner that is sold and removed leaves nothing dangling.
    ObjectWeakPointer<FishControl> _partner;
    float _partnerTimeout = 0.0f;
    FishPoint _partnerTarget;
    SplinePath<FPoint> _exitPath;
    std::unique_ptr<LandingNet> _net;
    std::vector<ObjectSmartPointer<FishSlave>> _followers;
};
