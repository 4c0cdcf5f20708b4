/*
 * Builds, runs and saves one fish of a tank. The public constructor copies the kind's template,
 * with the fish's saved state appended, and hands it to the main constructor. That constructor
 * reads the kind's numbers, shifts the emotion and mouth points to the body centre, and then
 * either restores the saved state or drops the fish in. For a schooling leader inside a tank it
 * also builds three followers that share the kind copy. Save writes back the name, the in-parent
 * position and a state element of the kind Restore reads, while the mouse handlers and the box
 * methods feed the tank's hit tests and depth checks.
 */
#include "aquarium/fish/FishControl.h"
#include "aquarium/fish/FishKindInfo.h"
#include "aquarium/fish/FishArrival.h"
#include "aquarium/progress/PlayerProgress.h"

#include "aquarium/fish/DepthLevelTable.h"
#include "aquarium/fish/FishParsers.h"
#include "aquarium/fish/FishWishes.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>

namespace {

// The angle attribute is written only when withAngle is set.
void WritePoint(XmlElement& parent, const std::string& name, const FishPoint& point, float angle, bool withAngle) {
    ObjectSmartPointer<XmlElement> element(new XmlElement(name));
    element->SetFloatAttribute("x", point.x);
    element->SetFloatAttribute("y", point.y);
    element->SetIntAttribute("z", point.z);
    if (withAngle) element->SetFloatAttribute("angle", angle);
    parent.AddChild(element);
}

}  // namespace

ObjectSmartPointer<XmlElement> FishControl::CopyKind(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    // The template name is the fish's name with "ControlTemplate" appended, so "Goldfish" gives
    // "GoldfishControlTemplate". When that copy is null, no state is attached.
    ObjectSmartPointer<XmlElement> kind = TemplateLib::CopyTemplate(reader.GetString("name") + "ControlTemplate", true);
    const ElementReader state = reader.FindChild("state");
    // The followers read the leader's saved state from the kind.
    if (kind != NULL && state) kind->AddChild(state.GetElement()->Clone());
    return kind;
}

// Delegating makes the kind copy once, so the same copy reaches both the FishWay base and
// _kindTemplate.
FishControl::FishControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FishControl(parent, xe, CopyKind(xe)) {}

FishControl::FishControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe,
    const ObjectSmartPointer<XmlElement>& kind)
    : ZOrderClientControl(parent, xe), FishWay(FindScene(parent), ElementReader(kind)), SFileReader("fish.s"),
      _kindTemplate(kind) {
    const ElementReader element(xe);
    _name = element.GetString("name");
    // An empty _list is only reported, and construction goes on.
    if (_list.empty()) REPORT_ERROR("fish.s holds no command line: the fish " + _name + " takes none from it");
    _tankId = PlayerProgress::CurrentTank().GetOrStore("1");
    _actionTimer.reset(new FlarePosition(0.0f, false, 0.0f, 0.0f, 0.0f));
    // The breath timer starts at a random 5 to 20, so fish made together do not share it.
    _breathTimer = Math::randomRange(5.0f, 20.0f);
    const ElementReader kindReader(kind);
    ReadKind(kindReader);
    // The emotion and mouth points are given in frame pixels; the body is drawn about its centre.
    SetAnimation("side_swim");
    // The offsets use the first side frame. For a 100 x 60 frame, an emotionX of 70 becomes 20 and
    // an emotionY of 10 becomes -20.
    const UsingPointer<Texture> first = GetFrame(0.0f);
    if (first != NULL) {
        const Rect box = first->GetRectangle();
        _emotionX -= box.width / 2;
        _mouthX -= box.width / 2;
        _emotionY -= box.height / 2;
        _mouthY -= box.height / 2;
        _sideHeight = box.height;
    }
    // The speed starts at the kind's least speed, and DropIn raises it for a new fish.
    _speed = _minSpeed;
    const ElementReader state = element.FindChild("state");
    // A saved state puts the fish back where it was; without one the fish is new and drops in.
    if (state)
        Restore(state);
    else
        DropIn();
    // Whatever Restore read from the save, the fish starts as no object.
    _isObject = false;
    SetAnimation("side_swim");
    // _lastFrame gives GetWidth, GetHeight and IsUnderMouse a frame to measure.
    _lastFrame = GetFrame(0.0f);
    Update(0.0f);
    // Only a new fish gets the 2-second action timer and the bubble trail.
    if (!state) {
        _actionTimer.reset(new FlarePosition(2.0f, true, 0.0f, 0.0f, 0.0f));
        _bubbleEffect = _trail.StartEffect("BubblesFishPath");
        if (ParticleEffect* effect = _bubbleEffect.Get()) {
            effect->_x = _position.x;
            // The effect's y is the fish's y projected at its depth over FRONT_LEVEL (280), so z
            // 140 projects at 0.5.
            effect->_y = ProjectY(_position.y, float(_position.z) / float(FRONT_LEVEL));
            effect->Reset();
        }
    }
    // Only a fish whose kind's school value is exactly 1 and whose parent is a tank, or no control
    // at all, leads a school.
    if (_school == 1.0f && MayLeadSchool(parent)) BuildFollowers();
    // The turn speed records the speed that Restore or DropIn left.
    _turnSpeed0 = _speed;
}

FishControl::~FishControl() {
    // The tank's studying slot is cleared only while it still points at this fish.
    ClearStudyingSlot();
    // The followers go before the way they follow.
    _followers.clear();
}

// Without a "fishInfo" child the numbers keep their defaults. The speed timer is built in either
// case from whatever _accTime and pauses then hold.
void FishControl::ReadKind(const ElementReader& kind) {
    _jump = kind.GetBoolOrDef("jump", false);
    const ElementReader info = kind.GetChild("fishInfo");
    if (info) {
        const FishKindInfo numbers = FishKindInfo::Read(info);
        _acceleration = numbers.acceleration;
        _accTime = numbers.accTime;
        _maxPause = numbers.maxPause;
        _minPause = numbers.minPause;
        _minSpeed = numbers.minSpeed;
        _school = numbers.school;
        _emotionX = ReadCoordinate(info, "emotionX");
        _emotionY = ReadCoordinate(info, "emotionY");
        _mouthX = ReadCoordinate(info, "mouthX");
        _mouthY = ReadCoordinate(info, "mouthY");
        const std::string mouseAction = info.GetString("mouseAction");
        _mouseAction = ParseMouseAction(mouseAction);
        // A kind that should answer the mouse and does not is hard to tell from a shy one: an
        // unknown word is said where it stands.
        if (_mouseAction == MOUSE_ACTION_NONE && !mouseAction.empty())
            info.ReportFault("mouseAction", "run_away, run_away_on_click, love or look");
        _study = info.GetBoolOrDef("study", false);
    }
    const ElementReader animations = kind.GetChild("animations");
    if (animations) {
        const std::string shadow = animations.GetString("shadow");
        // An empty shadow name leaves _shadow as it was.
        if (!shadow.empty()) _shadow = UsingPointer<Texture>(resourceManager.GetTexture(shadow));
    }
    _speedFlare.reset(new FlarePosition(_accTime, false, _minPause, _maxPause, 0.0f));
}

// Any saved state other than STUDYING comes back as SWIMMING, so a fish saved feeding or grouped
// swims on. Only a study keeps its start speed and distance.
void FishControl::Restore(const ElementReader& state) {
    // A save's numbers, each within what a fish can be: a size, a speed and a distance.
    _bodyScale = state.GetFloatInRange("fishSize", 0.01f, 100.0f);
    _stateId = state.GetInt("stateId");
    if (_stateId == STUDYING) {
        _studyStartSpeed = state.GetFloatInRange("studyStartSpeed", 0.0f, FishKindInfo::kMostSpeed);
        _studyStartDist = state.GetFloatInRange("studyStartDist", 0.0f, 100000.0f);
    } else {
        _stateId = SWIMMING;
    }
    _isObject = state.GetBoolOrDef("isObject", false);
    RestoreLeg(state);
}

// With a GetMinY of 100 and a GetMaxY of 400, the fish lands at an x of 300..500 and a y of
// 350..400. Its first target lies 120 to 150 to one side, in the middle third of y, 200..300.
void FishControl::DropIn() {
    const float minY = GetMinY(), d = GetMaxY() - minY;
    _dropFlare.reset(new FlarePosition(DROP_TIME, true, 0.0f, 0.0f, 0.0f));
    _bodyScale = Math::randomRange(0.8f, 1.0f);
    _position.x = Math::randomRange(300.0f, 500.0f);
    _position.y = minY + 2 * d / 3 + Math::randomRange(50.0f, 100.0f);
    _pointA = _position;
    // This is how far above the landing point DROP_TOP lies: landing at y 380 gives 260.
    _dropHeight = DROP_TOP - _position.y;
    // randomIntRange(0, 2) gives 0 or 1, and subtracting 0.5 then taking the sign turns that into
    // -1 or +1, the side the first leg heads to.
    const float side = float(Math::sign(float(Math::randomIntRange(0, 2)) - 0.5f));
    _pointB.x = _pointA.x + side * Math::randomRange(120.0f, 150.0f);
    _pointB.y = Math::randomRange(minY + d / 3, minY + 2 * d / 3);
    _pointB.z = _position.z;
    BuildCurve(0.0f, -_maxAngle);
    // A new fish swims its first leg at two and a half times its least speed.
    _speed = 2.5f * _minSpeed;
    ChooseAction("buy");
    // In the tutorial, the first wish waits 3 seconds.
    if (_inTutorial->GetValue()) _wishDelay = 3.0f;
}

// Each follower gets its index 0..2 and the shared kind copy, and is owned by _followers, which
// the destructor empties first.
void FishControl::BuildFollowers() {
    for (int index = 0; index < 3; ++index)
        _followers.push_back(ObjectSmartPointer<FishSlave>(
            new FishSlave(ObjectWeakPointer<Control>(this), *this, _kindTemplate, index)));
}

// --- saving ---

ObjectSmartPointer<XmlElement> FishControl::Save() {
    // A sold fish saves nothing and returns null.
    if (_stateId == SOLD) return ObjectSmartPointer<XmlElement>();
    // A grouped fish is saved as swimming and leaves its group, which also changes the live fish.
    // If it was the last member, the group variables are removed.
    if (_stateId == GROUPED) {
        _stateId = SWIMMING;
        if (_groupValue != NULL) ReleaseGroupValue();
    }
    ObjectSmartPointer<XmlElement> fish(new XmlElement("FishControl"));
    fish->SetAttribute("name", _name);
    const Point& at = GetInParentPos();
    // A position child is written only away from (0, 0).
    if (at.x != 0 || at.y != 0) {
        ObjectSmartPointer<XmlElement> position(new XmlElement("position"));
        position->SetIntAttribute("x", at.x);
        position->SetIntAttribute("y", at.y);
        fish->AddChild(position);
    }
    ObjectSmartPointer<XmlElement> state(new XmlElement("state"));
    state->SetFloatAttribute("fishSize", _bodyScale);
    state->SetBoolAttribute("isObject", _isObject);
    state->SetIntAttribute("stateId", _stateId);
    // Only a studying fish writes its study numbers and mouth point.
    if (_stateId == STUDYING) {
        state->SetFloatAttribute("studyStartSpeed", _studyStartSpeed);
        state->SetFloatAttribute("studyStartDist", _studyStartDist);
        state->SetFloatAttribute("studyX", _mouthPoint.x);
        state->SetFloatAttribute("studyY", _mouthPoint.y);
        state->SetFloatAttribute("studyAngle", _studyAngle);
    }
    state->SetFloatAttribute("angle", GetAngle(-1.0f));
    WritePoint(*state.operator->(), "position", _position, 0.0f, false);
    WritePoint(*state.operator->(), "currentDest", _pointB, GetAngle(1.0f), true);
    WritePoint(*state.operator->(), "oldDest", _pointA, GetAngle(0.0f), true);
    fish->AddChild(state);
    return fish;
}

// The group's pacing value and member count belong to the group's members; the last one to
// leave removes both variables.
void FishControl::ReleaseGroupValue() {
    // With two members counted, leaving drops the count to 1. With one, the fish is the last, and
    // both variables are removed instead of the count falling to 0. A missing count variable never
    // counts as last.
    const bool last = _groupCount != NULL && _groupCount->GetValue() <= 1;
    if (_groupCount != NULL && !last) _groupCount->SetValue(_groupCount->GetValue() - 1);
    // The bound variables go before the values they are bound to.
    _groupCount = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>();
    _groupValue = ObjectSmartPointer<PermanentVariable<Local, float>>();
    if (last) {
        // An order name "X" keeps its member count under "XAmount".
        PermanentStorage::UndefLocalName(_orderName + "Amount");
        PermanentStorage::UndefLocalName(_orderName);
    }
}

// --- the client's box ---

float FishControl::GetWidth() { return _lastFrame == NULL ? 0.0f : float(_lastFrame->GetRectangle().width); }
float FishControl::GetHeight() { return _lastFrame == NULL ? 0.0f : float(_lastFrame->GetRectangle().height); }
// The box is the last frame's size centred on the fish's x and projected y; with no frame it
// shrinks to a point.
float FishControl::GetX() { return _position.x - GetWidth() / 2; }
float FishControl::GetY() { return ProjectY(_position.y, float(_position.z) / float(FRONT_LEVEL)) - GetHeight() / 2; }

ObjectSmartPointer<VolumeObject> FishControl::CreateVolumeObject() { return ZOrderClientControl::CreateVolumeObject(); }

bool FishControl::CanChangeDepth() {
    // A leg at one depth, or a fish visible in x, may always change depth. Otherwise no other
    // client keyed between the leg's two depths may overlap the fish's box; a leg from z 70 to 140
    // checks keys 0.25 to 0.5.
    if (_pointA.z == _pointB.z || IsVisibleX(_position.x)) return true;
    ZOrderControl* tank = GetTank();
    if (tank == nullptr) return true;
    const float low = float(std::min(_pointA.z, _pointB.z)) / float(FRONT_LEVEL);
    const float high = float(std::max(_pointA.z, _pointB.z)) / float(FRONT_LEVEL);
    const ObjectSmartPointer<VolumeObject> own(
        new VolumeObject(Vector3(GetX(), GetY(), 0.0f), GetWidth(), GetHeight()));
    for (const ZOrderControl::ClientPointer& client : tank->GetClients()) {
        // Empty entries and the fish itself are skipped.
        if (client == NULL || client.operator->() == this) continue;
        const float key = client->GetZOrder();
        if (key < low || key > high) continue;
        const ObjectSmartPointer<VolumeObject> other = client->CreateVolumeObject();
        if (other != NULL && own->Intersects(*other.operator->())) return false;
    }
    return true;
}

// --- the mouse ---

bool FishControl::IsUnderMouse() {
    if (_lastFrame == NULL) return false;
    const Point& cursor = GetMousePos();
    const float key = GetZOrder();
    // The drawn size grows with depth: 0.6 of the body at key 0 and all of it at key 1. A body
    // scale of 0.9 at key 0.5 gives 0.72.
    const float scale = _bodyScale * (0.6f + 0.4f * key);
    if (scale == 0.0f) return false;
    // The cursor is brought into the fish's own frame: taken relative to its position, unprojected
    // at its depth, freed of its wobble, then divided by the scale.
    FPoint p(float(cursor.x) - _position.x, UnprojectY(float(cursor.y), key) - _position.y);
    p -= GetWobble();
    p = p * (1.0f / scale);
    const Rect box = _lastFrame->GetRectangle();
    // The mirror and the turn below keep p's length, so a cursor farther from the body than the
    // frame's half width across and its height up or down (a margin of 2 for the rounding) misses
    // it: every draw asks this of every fish, mostly far from the cursor.
    const float reachX = float(box.width) / 2 + 2.0f, reachY = float(box.height) + 2.0f;
    if (p.GetX() * p.GetX() + p.GetY() * p.GetY() > reachX * reachX + reachY * reachY) return false;
    // The mirror is chosen by comparing the leg's target x with the cursor's x, and a turning fish
    // flips once more.
    const bool mirrored = _pointB.x > float(cursor.x);
    if (mirrored) p = FPoint(-p.GetX(), p.GetY());
    if (IsTurning()) p = FPoint(-p.GetX(), p.GetY());
    // Degrees to radians.
    const float angle = GetAngle(-1.0f) * Math::PI / 180.0f;
    p = p.Rotated(mirrored ? angle : -angle);
    // The y is halved: the fish were tuned with a hit area that reaches only a quarter of the
    // frame above and below its middle, so a click on a fin's tip does not catch the fish.
    const int x = int(float(box.width) / 2 + p.GetX());
    // For a 100 x 60 frame, a point at (0, 20) from the middle tests pixel (50, 40).
    const int y = Math::round(float(box.height) / 2 + p.GetY() / 2);
    return _lastFrame->IsOpaque(x, y);
}

void FishControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    // A press the mouse already captured, a sold fish or a pending pill ignores the press.
    if (event->IsMouseCaptured() || _stateId == SOLD || _pillPending) return;
    if (IsUnderMouse()) {
        // 30 of the values 0..99 show hearts, which is a 30 percent chance.
        if (Math::randomIntRange(0, 100) < 30) ShowHearts();
        StopActivity();
        // The fish speeds up only when the run-away swim is taken, capped at twice its greatest
        // speed, and then captures the press.
        if (_mouseAction == RUN_AWAY_ON_CLICK && ChooseAction("swim 8..10")) {
            _speed = std::min(2 * _maxSpeed, _speed + _acceleration);
            event->CaptureMouse();
        }
    } else if (_mouseAction == LOVE && _stateId != FEEDING && _stateId != CLICK_STUDYING) {
        ChooseAction("cursor_love");
    }
}

void FishControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (_stateId == SOLD || _pillPending) return;
    RememberMousePos(event->GetMousePos());
    // Testing the speed before IsUnderMouse keeps a fish at its cap from the costlier hit test and
    // from passing twice its greatest speed.
    if (_mouseAction == RUN_AWAY && _speed + _acceleration < 2 * _maxSpeed && IsUnderMouse()) {
        _speed += _acceleration;
        StopActivity();
    }
}

void FishControl::UpdateMouseFollow(float dt) {
    const Point& cursor = GetMousePos();
    // The cursor target is 40 levels nearer than the leg's end, at most FRONT_LEVEL - 1, so a leg
    // ending at 260 gives 279.
    const int nearer = std::min(_pointB.z + 40, FRONT_LEVEL - 1);
    const float depth = float(nearer) / float(FRONT_LEVEL);
    // A moved cursor resets a positive idle time to 0; a negative one, set after a look, is kept.
    if (cursor.x != _lastMouse.x || cursor.y != _lastMouse.y) {
        _lastMouse = cursor;
        const float y = UnprojectY(float(cursor.y), depth);
        if (_stateId == COMING && y > GetMinY()) _mouthPoint = FishPoint(float(cursor.x), y, nearer);
        if (_idleTime > 0.0f) _idleTime = 0.0f;
        if (_mouseAction == LOOK && _stateId == LOOKING) ChooseAction("swim 1..5");
        return;
    }
    // Only a look fish that is free counts idle time. After 4 still seconds it approaches the
    // cursor from 90 or 270 degrees with a random tilt, and then idle time restarts at -40..-30.
    // It must therefore stay still another 34 to 44 seconds before it looks again.
    if (_mouseAction != LOOK || _stateId == CLICK_STUDYING || _stateId == FEEDING || _stateId == LOOKING ||
        _stateId == SOLD)
        return;
    _idleTime += dt;
    if (_idleTime <= 4.0f) return;
    // The y is raised to at least 10 before the min-y test.
    const float y = std::max(UnprojectY(float(cursor.y), depth), 10.0f);
    if (y <= GetMinY()) return;
    ChooseAction("cursor_look");
    const float side = Math::randomIntRange(0, 2) == 0 ? 90.0f : 270.0f;
    ApproachPoint(FishPoint(float(cursor.x), y, nearer), 20.0f, side + Math::randomRange(-_maxAngle, _maxAngle), -1.0f);
    _idleTime = Math::randomRange(-40.0f, -30.0f);
}

// --- partner and sale ---

void FishControl::SetPartner(const ObjectSmartPointer<ZOrderClientControl>& partner) {
    // A partner that is no fish clears the partner.
    FishControl* fish = partner == NULL ? nullptr : dynamic_cast<FishControl*>(partner.operator->());
    if (fish == nullptr) {
        _partner = ObjectWeakPointer<FishControl>();
        return;
    }
    _partner = ObjectWeakPointer<FishControl>(fish);
    _partnerTimeout = 120.0f;
    // The target x is put far outside any screen position.
    _partnerTarget.x = -1000000.0f;
}

void FishControl::MarkSold() {
    // The name becomes "<kind>Sold", and the exit path runs from a random x of 50..200 at y 700
    // down to the origin.
    _name += "Sold";
    _exitPath.Clear();
    _exitPath.addKey(FPoint(Math::randomRange(50.0f, 200.0f), 700.0f));
    _exitPath.addKey(FPoint(20.0f, -25.0f));
    _exitPath.addKey(FPoint(0.0f, 0.0f));
    _exitPath.CalculateGradient(false);
}

void FishControl::ClearStudyingSlot() {
    ZOrderControl* tank = GetTank();
    if (tank != nullptr && tank->GetStudyingFish().GetIfAlive() == this)
        tank->SetStudyingFish(ObjectWeakPointer<ZOrderClientControl>());
}

// --- small rules ---

int FishControl::FogKey(float zOrder) { return 40 + int(280.0f * (1.0f - zOrder)); }

// A rate of 0..1 maps onto -999.9..999.9, and 0.5 gives 0.
float FishControl::FogDepth(float rate) { return rate * 1999.8f - 999.9f; }

// Alpha is 1 up to y 20 and falls to 0 at y 150, so y 85 gives 0.5.
float FishControl::ShadowAlpha(float y) { return 1.0f - Math::clamp(0.0f, 1.0f, (y - 20.0f) / 130.0f); }

// Each tank has an eating point and a medic point as "x,y" text; a tank id not in the table gets
// an empty string.
std::string FishControl::FeedingPoint(const std::string& tankId, bool medic) {
    struct Points {
        const char* tank;
        const char* eat;
        const char* medic;
    };
    static const Points points[] = {
        {"1", "73,455", "310,544"},
        {"2", "51,476", "300,555"},
        {"3", "48,444", "279,548"},
    };
    for (const Points& entry : points)
        if (tankId == entry.tank) return medic ? entry.medic : entry.eat;
    return "";
}
