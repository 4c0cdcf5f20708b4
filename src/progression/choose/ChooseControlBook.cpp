/*
 * Runs one tank's book on the choosing screen. The book hovers, flies along a spline path, and
 * opens its cover onto the embedded tank view. A locked book shakes its lock when clicked, and an
 * unlocking one breaks the lock with a flare. The path is picked by lock state and stored cup.
 * Each Update runs one motion and leaves _message with _messagePending for the screen to read.
 * Drawing uses the 3-D model during a flight and a flat icon with cover contents otherwise. Title
 * and lock animations send paired start and end messages to other receivers on timers.
 */
#include "progression/choose/ChooseControlBook.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/math/Vector3.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/factory/ControlFactory.h"
#include "progression/choose/ChooseProjection.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the first child of the named element with no parent; a missing element or one without
// children gives an empty pointer, which Update and Draw skip.
ObjectSmartPointer<Control> BuildFirstChild(const ElementReader& reader, const std::string& name) {
    const ElementReader holder = reader.FindChild(name);
    if (!holder) return ObjectSmartPointer<Control>();
    const std::vector<ElementReader> children = holder.GetChildren();
    if (children.empty()) return ObjectSmartPointer<Control>();
    return ControlFactory::CreateControl(
        ObjectWeakPointer<XmlElement>(children.front().GetElement()), ObjectWeakPointer<Control>());
}

// An absent or empty attribute gives a null texture, which each drawing step checks.
UsingPointer<Texture> OptionalTexture(const ElementReader& reader, const std::string& attribute) {
    const std::string name = reader.GetStringOrDef(attribute, "");
    if (name.empty()) return nullptr;
    return UsingPointer<Texture>(resourceManager.GetTexture(name));
}

std::vector<std::string> EffectNames(const ElementReader& list) {
    std::vector<std::string> names;
    for (const ElementReader& effect : list.GetChildren("effect")) names.push_back(effect.GetString("name"));
    return names;
}

// Stored cup of a tank; a missing value is stored as "None", and an unknown value fails the check
// but is still returned.
std::string CupOf(const std::string& tank) {
    const std::string cup = PlayerProgress::Cup(tank).GetOrStore("None");
    CHECK_AS(
        cup == "Gold" || cup == "Silver" || cup == "None", "cup == \"Gold\" || cup == \"Silver\" || cup == \"None\"");
    return cup;
}

void Play(const char* sample) { Sound::soundSystem.PlaySample(sample); }

// Exact compares: only an angle landing exactly on one of these values counts as edge-on.
bool IsEdgeOn(float angle) { return angle == 90.0f || angle == -90.0f || angle == 270.0f; }

}  // namespace

ChooseControlBook::ChooseControlBook(
    const ElementReader& reader, const ObjectWeakPointer<Control>& embedded, bool unlocked)
    : ChooseControlItem(reader), _unLocked(unlocked), _embedded(embedded) {
    // Scale of the cover growing through a breaking lock: 0.7 at the flare's start, 1.0 from
    // halfway on.
    _pulse.addKey(0.0f, 0.7f);
    _pulse.addKey(0.5f, 1.0f);
    _pulse.addKey(1.0f, 1.0f);
    _pulse.CalculateGradient(false);
    _wave = UsingPointer<Texture>(resourceManager.GetTexture("choose_tank_lock_background_wave"));

    // Kept so TryUnlock can restore the normal tooltip; a locked book shows lockToolTip when one
    // is given.
    _normalToolTip = _toolTipTemplate;
    if (const ElementReader lockToolTip = reader.FindChild("lockToolTip")) {
        _lockToolTip = lockToolTip.GetString("templateName");
        if (!_unLocked) _toolTipTemplate = _lockToolTip;
    }

    const ElementReader exact = reader.GetChild("exactPosition");
    _exactX = exact.GetFloat("x");
    _exactY = exact.GetFloat("y");
    _aquaScale = exact.GetFloat("aquaScale");
    _aquaX = exact.GetFloat("aquaX");
    _aquaY = exact.GetFloat("aquaY");
    _zUpTime = exact.GetFloat("zUpTime");
    const ElementReader icon = reader.GetChild("icon2D");
    _iconX = icon.GetFloat("x");
    _iconY = icon.GetFloat("y");
    _iconZ = icon.GetFloat("z");
    _icon = UsingPointer<Texture>(resourceManager.GetTexture(icon.GetString("textureId")));
    _lockedIcon = OptionalTexture(icon, "lockedId");
    _shadow = OptionalTexture(icon, "shadowId");
    if (const ElementReader lock = reader.FindChild("lock")) {
        _lockTexture = UsingPointer<Texture>(resourceManager.GetTexture(lock.GetString("textureId")));
        _lockX = lock.GetFloat("x");
        _lockY = lock.GetFloat("y");
        _lockZoom = lock.GetFloat("zoom");
    }
    _messageValue = reader.GetChild("message").GetString("value");
    // The prefix must match the screen's kWantToSend, since ChooseControl::MouseDown checks it
    // before sending.
    _message = "want to send:" + _messageValue;
    _coverChild = BuildFirstChild(reader, "child");
    _lockChild = BuildFirstChild(reader, "lockchild");
    _titleChild = BuildFirstChild(reader, "titlechild");

    ReadPaths(reader);

    _bookId = reader.GetString("tank");
    const ElementReader models = reader.GetChild("models");
    _leftModel = resourceManager.GetModel(models.GetString("left"));
    _rightModel = resourceManager.GetModel(models.GetString("rigth"));
    _pageModel = resourceManager.GetModel(models.GetString("page"));
    _modelScale = models.GetFloatOrDef("scale", 7.1f);
    const ElementReader textures = reader.GetChild("Textures2D");
    const ElementReader lockTextures = reader.FindChild("LockTextures2D");
    // Covers are picked once, here: a locked book with LockTextures2D uses them for both covers,
    // while the page always comes from Textures2D.
    const ElementReader& covers = lockTextures && !_unLocked ? lockTextures : textures;
    _leftTexture.Load(covers.GetString("left"));
    _rightTexture.Load(covers.GetString("rigth"));
    _pageTexture.Load(textures.GetString("page"));

    if (const ElementReader mouse = reader.FindChild("mouseEffects")) {
        _mouseEffects = EffectNames(mouse);
        _mouseEffectPoint = FPoint(mouse.GetFloat("x"), mouse.GetFloat("y"));
    }
    if (const ElementReader lockMouse = reader.FindChild("lockMouseEffects"))
        _lockMouseEffects = EffectNames(lockMouse);
    if (const ElementReader lockEffects = reader.FindChild("lockEffects")) _lockEffects = EffectNames(lockEffects);
    // Reads a timed animation's period and, per item, a receiver with start and end messages; an
    // absent element leaves the list empty and the period unchanged.
    const auto readItems = [](const ElementReader& animation, std::vector<AnimationItem>& items, float& period) {
        if (!animation) return;
        period = animation.GetFloat("time");
        for (const ElementReader& item : animation.GetChildren("item"))
            items.push_back(AnimationItem{
                item.GetString("messageStart"), item.GetString("messageEnd"), item.GetString("receiver")});
    };
    readItems(reader.FindChild("titleAnimation"), _titleItems, _titlePeriod);
    readItems(reader.FindChild("lockAnimation"), _lockItems, _lockPeriod);

    // Needs _bookId, the unlock state and the paths read above.
    ChoosePath();
}

ChooseControlBook::~ChooseControlBook() = default;

// Builds one Path per "spline", in order. A "with" containing "Silver" or "Gold" marks that cup's
// path, and one value can mark both. Exactly "lock" marks the locked path, and no "with" marks the
// plain path. A later spline with the same mark replaces the index.
void ChooseControlBook::ReadPaths(const ElementReader& reader) {
    const ElementReader exact = reader.GetChild("exactPosition");
    const float depth = exact.GetFloat("depth");
    const float xAngle = exact.GetFloatOrDef("xAngle", 0.0f);
    const float yAngle = exact.GetFloatOrDef("yAngle", 0.0f);
    const float zAngle = exact.GetFloatOrDef("zAngle", 0.0f);
    std::vector<ElementReader> splines = reader.GetChildren("spline");
    if (splines.empty()) reader.GetChild("spline");  // reported where it is missing
    for (const ElementReader& spline : splines) {
        const int index = int(_position.size());
        _position.emplace_back();
        Path& path = _position.back();
        bool isLock = false;
        if (spline.Has("with")) {
            const std::string with = spline.GetString("with");
            if (with.find("Silver") != std::string::npos) _silverIndex = index;
            if (with.find("Gold") != std::string::npos) _goldIndex = index;
            if (with == "lock") {
                _lockIndex = index;
                isLock = true;
            }
        } else {
            _noneIndex = index;
        }
        path.maxTime = spline.GetFloat("flyTime");
        // Each spline overwrites the opening times, so the last spline's values serve every path.
        _openStartTime = spline.GetFloat("openStartTime");
        _openTime = spline.GetFloat("openTime");
        ExactPositionSpline& pose = path.pose;
        const auto addKey = [&pose](float time, float x, float y, float d, float ax, float ay, float az) {
            pose.xSpline.addKey(time, x);
            pose.ySpline.addKey(time, y);
            pose.depthSpline.addKey(time, d);
            pose.xAngleSpline.addKey(time, ax);
            pose.yAngleSpline.addKey(time, ay);
            pose.zAngleSpline.addKey(time, az);
        };
        // Every path starts at the exactPosition rest pose at time 0; key times are fractions of
        // flyTime because Sample evaluates curTime / maxTime, and missing coordinates default to
        // 0.
        addKey(0.0f, _exactX, _exactY, depth, xAngle, yAngle, zAngle);
        for (const ElementReader& key : spline.GetChildren("key"))
            addKey(key.GetFloat("time"), key.GetFloatOrDef("x", 0.0f), key.GetFloatOrDef("y", 0.0f),
                key.GetFloatOrDef("depth", 0.0f), key.GetFloatOrDef("xAngle", 0.0f), key.GetFloatOrDef("yAngle", 0.0f),
                key.GetFloatOrDef("zAngle", 0.0f));
        // The lock path ends at the rest pose at time 1, so the shake finishes where it began.
        if (isLock) addKey(1.0f, _exactX, _exactY, depth, xAngle, yAngle, zAngle);
        pose.CalculateGradient();
    }
    if (_position.empty()) {
        // Without a path (reported) the book rests where it stands.
        _position.emplace_back();
        ExactPositionSpline& pose = _position.back().pose;
        for (float time : {0.0f, 1.0f}) {
            pose.xSpline.addKey(time, _exactX);
            pose.ySpline.addKey(time, _exactY);
            pose.depthSpline.addKey(time, depth);
            pose.xAngleSpline.addKey(time, xAngle);
            pose.yAngleSpline.addKey(time, yAngle);
            pose.zAngleSpline.addKey(time, zAngle);
        }
        pose.CalculateGradient();
    }
}

void ChooseControlBook::ChoosePath() {
    const std::string cup = CupOf(_bookId);
    // Locked books take the lock path; unlocked ones take the path of their tank's stored cup, and
    // "None" takes the plain path.
    if (!_unLocked)
        _curFly = _lockIndex;
    else if (cup == "Gold")
        _curFly = _goldIndex;
    else if (cup == "Silver")
        _curFly = _silverIndex;
    else
        _curFly = _noneIndex;
    Current().curTime = 0.0f;
    Sample();
}

void ChooseControlBook::Sample() {
    Path& path = Current();
    if (!CHECK_AS(path.maxTime > 0 && path.curTime >= 0, "maxTime > 0 && curTime >= 0")) return;
    // Sampled by the share of flyTime, clamped at 1: flyTime 2 and curTime 0.5 evaluate at 0.25,
    // and curTime 3 at 1. A path with maxTime ≤ 0 fails the check and keeps its pose.
    path.pose.Evaluate(std::min(path.curTime / path.maxTime, 1.0f));
}

float ChooseControlBook::GetDepth() {
    // Higher depth is drawn on top. A locked book sits at 0.99 unless its lock pose is deeper than
    // 2. An unlocked book that flies or has a message pending jumps to 1.0 once it has spent
    // zUpTime seconds on its path; otherwise it uses the icon z.
    if (!_unLocked) return _position[_lockIndex].pose.depth > 2.0f ? _iconZ : 0.99f;
    if (_flying || _messagePending) return Current().curTime >= _zUpTime ? 1.0f : _iconZ;
    return _iconZ;
}

float ChooseControlBook::GetX() { return _iconX + Pose().x; }

float ChooseControlBook::GetY() { return _iconY + Pose().y; }

bool ChooseControlBook::HitTest(int x, int y) {
    if (_icon == nullptr) return false;
    // Tested against the icon at the rest position, not the hovered or flying pose; only opaque
    // icon pixels count.
    const Point p = (FPoint(float(x), float(y)) - FPoint(_iconX + _exactX, _iconY + _exactY)).ToPoint();
    return _icon->GetRectangle().Contains(p.x, p.y) && _icon->IsOpaque(p.x, p.y);
}

void ChooseControlBook::AcceptMessage(const std::string& message) {
    // Puts the book fully open (angle 95) at the end of its path and marks it returning, so Update
    // runs FlyBack next; the book must be unlocked.
    if (message == "Undo") {
        CHECK_AS(_unLocked, "_unLocked");
        _openProgress = 1.0f;
        _returning = true;
        _flying = true;
        _coverOpen = true;
        Current().curTime = Current().maxTime;
        Pose().Evaluate(1.0f);
        _openAngle = 95.0f;
        Play("book_fly_in");
    } else if (message == "Stand by") {
        // Parks the book closed at the start of its path with no motion running.
        _openProgress = 0.0f;
        _returning = false;
        _flying = false;
        _coverOpen = false;
        Current().curTime = 0.0f;
        _openAngle = 0.0f;
        Pose().Evaluate(0.0f);
    } else if (message == "TryUnlock") {
        TryUnlock();
    }
}

void ChooseControlBook::TryUnlock() {
    // Book "2" unlocks once tank "1" has a cup, and book "3" once tank "2" has one; asking book
    // "1" fails the check. The flag is stored at once, while _unLocked flips only when the flare
    // ends in Update.
    if (_unLocked) return;
    if (!CHECK_AS(_bookId != "1", "_bookId != \"1\"")) return;
    const std::string previous = _bookId == "3" ? "2" : "1";
    if (CupOf(previous) == "None") return;
    _unlockFlare.reset(new FlarePosition(4.0f, true, 0.0f, 0.0f, 0.0f));
    _flying = true;
    // The screen does not answer "unlocking"; "unlocked N" follows when the flare ends.
    _message = "unlocking";
    _messagePending = true;
    Play("break_book_lock");
    _toolTipTemplate = _normalToolTip;
    PlayerProgress::TankUnlocked(_bookId).Set(true);
}

void ChooseControlBook::StartEffects(const std::vector<std::string>& names) {
    for (const std::string& name : names) _effects.StartEffect(name);
}

void ChooseControlBook::SaveYCurve() {
    ExactPositionSpline& pose = Pose();
    // The original y curve is kept so LockShake can restore it after the shake.
    _savedY = pose.ySpline;
    // The flight starts where the hover lifted the book.
    pose.ySpline.addKey(0.0f, pose.y);
    pose.ySpline.CalculateGradient(false);
}

void ChooseControlBook::OnClick() {
    // A click during a motion only withdraws the pending message.
    if (_flying) {
        _messagePending = false;
        return;
    }
    _openProgress = 0.0f;
    _clicked = true;
    Current().curTime = 0.0f;
    _openAngle = 0.0f;
    _effects.FinishAll();
    _flying = true;
    SaveYCurve();
    // An unlocked book flies out, and its message tells the screen what to send. A locked one
    // shakes its lock instead, sends the screen nothing and starts the lock animation with every
    // start message.
    if (_unLocked) {
        Play("click_book");
        Play("book_fly_out");
        _message = "want to send:" + _messageValue;
        _messagePending = true;
        return;
    }
    Play("blocked_book");
    StartEffects(_lockEffects);
    _messagePending = false;
    _lockAnimationRunning = true;
    for (const AnimationItem& item : _lockItems) SendMessage(item.receiver, item.messageStart);
}

void ChooseControlBook::OnMouseEnter() {
    _hovered = true;
    if (!_flying) {
        Play("mouse_over_book");
        StartEffects(_unLocked ? _mouseEffects : _lockMouseEffects);
    }
    // With _titleTime at the full period, the next Update fires at once: end messages go out and
    // the state becomes 2. From then on, start and end messages alternate every period while
    // hovered.
    if (_unLocked && !_titleItems.empty() && _titlePeriod > 0.0f) {
        _titleState = 1;
        _titleTime = _titlePeriod;
    }
}

void ChooseControlBook::OnMouseLeave() {
    _hovered = false;
    // Effects started by a click keep running after the mouse leaves.
    if (!_clicked) _effects.FinishAll();
    // Leaving sends the start messages, putting the title receivers back in their start state.
    if (_titleState != 0) {
        _titleState = 0;
        for (const AnimationItem& item : _titleItems) SendMessage(item.receiver, item.messageStart);
    }
}

void ChooseControlBook::Update(float dt) {
    if (_coverChild != nullptr) _coverChild->Update(dt);
    if (_titleChild != nullptr) _titleChild->Update(dt);
    if (_lockChild != nullptr) _lockChild->Update(dt);
    // Children are updated every frame. Then one motion runs: the flight of an unlocked book, the
    // flare of an unlocking one, the shake of a locked one, or the hover lift.
    if (_unLocked) {
        if (_flying) {
            if (_returning)
                FlyBack(dt);
            else
                FlyOut(dt);
        } else if (_hovered || !_atRest) {
            HoverStep(dt);
        }
    } else if (_unlockFlare) {
        _unlockFlare->Update(dt);
        // The flare's end completes the unlock: the book reports "unlocked N" and switches to its
        // cup path.
        if (_unlockFlare->HasFlared()) {
            _unlockFlare.reset();
            _flying = false;
            _message = "unlocked " + _bookId;
            _messagePending = true;
            _unLocked = true;
            ChoosePath();
        }
    } else if (_flying && _lockIndex != _noneIndex) {
        LockShake(dt);
    } else if (_flying) {
        // A lock path that is the plain path has no shake to play: the click ends at once, as a
        // shake's end would, instead of leaving the book (and the screen waiting on it) busy for
        // good.
        _flying = false;
        _clicked = false;
        Pose().ySpline = _savedY;
        _message = "lock book move finished " + _bookId;
        _messagePending = true;
    } else if (_hovered || !_atRest) {
        HoverStep(dt);
    }

    if (_titleState != 0) {
        _titleTime += dt;
        if (_titleTime >= _titlePeriod) {
            for (const AnimationItem& item : _titleItems)
                SendMessage(item.receiver, _titleState == 1 ? item.messageEnd : item.messageStart);
            _titleTime = 0.0f;
            _titleState = _titleState == 1 ? 2 : 1;
        }
    }
    if (_lockAnimationRunning) {
        _lockTime += dt;
        // The lock animation runs once per click: after one period the end messages go out and it
        // stops.
        if (_lockTime >= _lockPeriod) {
            for (const AnimationItem& item : _lockItems) SendMessage(item.receiver, item.messageEnd);
            _lockAnimationRunning = false;
            _lockTime = 0.0f;
        }
    }
    if (_titleState != 0) ComingChanges::Announce(_titlePeriod - _titleTime);
    if (_lockAnimationRunning) ComingChanges::Announce(_lockPeriod - _lockTime);
}

void ChooseControlBook::HoverStep(float dt) {
    // Hovered, the book rises toward rest + limit, where rest is the y curve at time 0. Unlocked
    // it climbs 15 units a second up to 5, topping out in 1/3 s; locked, 5 a second up to 3.
    // Unhovered, it sinks at the same speed until _atRest stops the steps.
    const float speed = _unLocked ? 15.0f : 5.0f;
    const float limit = _unLocked ? 5.0f : 3.0f;
    ExactPositionSpline& pose = Pose();
    const float rest = pose.ySpline.getGlobalFrame(0.0f);
    if (_hovered) {
        _atRest = false;
        pose.y = std::min(pose.y + speed * dt, rest + limit);
        return;
    }
    pose.y -= speed * dt;
    if (pose.y <= rest) {
        pose.y = rest;
        _atRest = true;
    }
}

// Opening assumes an untilted book: a non-zero x or y angle fails the check and is forced to 0.
void ChooseControlBook::CheckOpenAngles() {
    ExactPositionSpline& pose = Pose();
    CHECK_AS(pose.xAngle == 0.0f && pose.yAngle == 0.0f,
        "_position[_curFly].xAngle == 0.0f && _position[_curFly].yAngle == 0.0f");
    pose.xAngle = 0.0f;
    pose.yAngle = 0.0f;
}

void ChooseControlBook::FlyOut(float dt) {
    Path& path = Current();
    path.curTime += dt;
    // At the path's end the book stops and asks the screen to send "let exit".
    if (path.curTime >= path.maxTime) {
        path.curTime = path.maxTime;
        _flying = false;
        _message = "want to send:let exit";
        _messagePending = true;
    }
    Sample();
    if (path.curTime > _openStartTime) {
        _coverOpen = true;
        CheckOpenAngles();
        // The cover angle is progress squared times 400, capped by _maxOpenAngle. With openTime
        // 0.5, progress is 0.25 at 0.125 s past openStartTime, giving 25 degrees. Progress is
        // clamped to 1 only after the angle is computed.
        _openProgress += dt / _openTime;
        _openAngle = std::min(_openProgress * _openProgress * 400.0f, _maxOpenAngle);
        _openProgress = std::min(_openProgress, 1.0f);
    } else {
        _coverOpen = false;
    }
}

void ChooseControlBook::FlyBack(float dt) {
    Path& path = Current();
    path.curTime -= dt;
    // Back at the start the book reports "book at the position", which the screen answers with
    // "book finished", and resumes hover effects if the mouse is on it.
    if (path.curTime <= 0.0f) {
        path.curTime = 0.0f;
        _flying = false;
        _message = "book at the position";
        _messagePending = true;
        _returning = false;
        if (_hovered) StartEffects(_mouseEffects);
    }
    Sample();
    if (!_coverOpen) return;
    if (path.curTime >= _openStartTime) CheckOpenAngles();
    // The cover closes during the last openTime of the return and counts as closed once curTime
    // drops below openStartTime.
    if (path.curTime <= _openStartTime + _openTime) _openProgress = std::max(_openProgress - dt / _openTime, 0.0f);
    _openAngle = std::min(_openProgress * _openProgress * 400.0f, _maxOpenAngle);
    if (path.curTime < _openStartTime) _coverOpen = false;
}

void ChooseControlBook::LockShake(float dt) {
    Path& path = Current();
    // The book reports "lock book move finished N" once, when curTime crosses a third of the
    // shake; maxTime 1.2 puts that at 0.4.
    const float third = 0.33333334f * path.maxTime;
    const float before = path.curTime;
    path.curTime += dt;
    if (before < third && path.curTime >= third) {
        _message = "lock book move finished " + _bookId;
        _messagePending = true;
    }
    if (path.curTime >= path.maxTime) {
        path.curTime = path.maxTime;
        _flying = false;
        _clicked = false;
        path.pose.ySpline = _savedY;
        if (_hovered) StartEffects(_lockMouseEffects);
    }
    Sample();
    // The end pose is sampled before curTime resets to 0, so the next shake starts at the path's
    // beginning.
    if (path.curTime == path.maxTime) path.curTime = 0.0f;
}

// ---------------------------------------------------------------- drawing

void ChooseControlBook::Draw() {
    // The 3-D model is drawn only while flying on a path other than the lock path, or when the
    // lock path is the plain path; otherwise the flat picture.
    if (_flying && (_curFly != _lockIndex || _lockIndex == _noneIndex))
        DrawBook();
    else
        DrawPicture();
}

void ChooseControlBook::DrawBook() {
    RenderDevice& device = Render::device;
    const ExactPositionSpline& s = Pose();
    // Saved before the perspective scope so the tank view can later be drawn flat in screen space.
    const Matrix4 previous = device.GetProjection();
    ProjectionScope projection(device, ChooseProjection::Perspective(device));
    MatrixScope world(device);
    ChooseProjection::ApplyPathTransform(device, s, _modelScale);
    {
        DepthScope depth(device, true, true);
        CullScope cull(device, gpu::CullMode::None);
        if (_rightModel != nullptr && _rightTexture.Bind()) device.DrawVertexBuffer(*_rightModel.operator->());
        if (_pageModel != nullptr && _pageTexture.Bind()) device.DrawVertexBuffer(*_pageModel.operator->());
    }
    Control* embedded = _embedded.GetIfAlive();
    if (_coverOpen && embedded != nullptr) {
        // The tank view lies flat on the screen inside the opened cover, scaled with the book.
        DepthScope depth(device, false, false);
        ProjectionScope flat(device, previous);
        MatrixScope identity(device);
        device.LoadIdentity();
        device.Translate(s.x, s.y, 0.0f);
        device.Rotate(Vector3(0, 0, 1), s.zAngle);
        // aquaScale 2 at depth 4 gives 0.5, so the view shrinks as the book moves away.
        const float scale = _aquaScale / s.depth;
        device.Translate(_aquaX * scale, _aquaY * scale, 0.0f);
        device.Scale(scale, scale, 1.0f);
        ClipScope clip(device, Rect(0, 0, 800, 600), ClipEdges{true, true, true, true});
        embedded->Draw();
    }
    DepthScope depth(device, true, true);
    CullScope cull(device, gpu::CullMode::Clockwise);
    // The left cover turns about y by 180 − openAngle, so at angle 0 it lies closed over the right
    // half. The −180 after it leaves the frame turned by −openAngle, so the cover contents ride on
    // the left cover.
    device.Rotate(Vector3(0, 1, 0), 180.0f - _openAngle);
    if (_leftModel != nullptr && _leftTexture.Bind()) device.DrawVertexBuffer(*_leftModel.operator->());
    device.Rotate(Vector3(0, 1, 0), -180.0f);
    DrawCoverContents(_unLocked);
}

void ChooseControlBook::DrawCoverContents(bool asUnlocked) {
    const ExactPositionSpline& s = Pose();
    // While flying, nothing is drawn when the book is exactly edge-on; otherwise the contents sit
    // 5 units above the cover at a quarter scale.
    if (_flying && (IsEdgeOn(s.xAngle) || IsEdgeOn(s.yAngle))) return;
    RenderDevice& device = Render::device;
    MatrixScope outer(device);
    {
        DepthScope depth(device, false, false);
        CullScope cull(device, gpu::CullMode::Clockwise);
        device.Translate(0.0f, 0.0f, 5.0f);
        MatrixScope inner(device);
        device.Scale(0.25f, 0.25f, 1.0f);
        if (asUnlocked) {
            if (_coverChild != nullptr) _coverChild->Draw();
            if (_titleChild != nullptr) _titleChild->Draw();
        } else {
            const float p = _unlockFlare ? _unlockFlare->GetPosition() : 0.0f;
            // Clip height runs from 291 at flare 0 down to 1 at its end, cutting the lock child
            // away; the wave follows the cut edge at a − 205 and sways by sin(20p)·10.
            const int a = int((1.0f - p) * 290.0f + 1.0f);
            {
                ClipScope clip(device, Rect(0, -170, 400, a), ClipEdges{true, true, true, true});
                if (_lockChild != nullptr) _lockChild->Draw();
            }
            if (_unlockFlare && _unlockFlare->IsFlaring() && _wave != nullptr) {
                const Rect window = _bookId == "2" ? Rect(0, -140, 300, a) : Rect(10, -145, 260, a);
                ClipScope clip(device, window, ClipEdges{true, true, true, true});
                _wave->DrawAt(FPoint(std::sin(20.0f * p) * 10.0f, float(a) - 205.0f));
            }
        }
    }
    // Still 5 units above the cover; the effects of an open book are in logical units.
    if (asUnlocked) {
        device.Scale(s.depth / _modelScale, s.depth / _modelScale, 1.0f);
        device.Translate(_mouseEffectPoint.GetX(), _mouseEffectPoint.GetY(), 0.0f);
    }
    DepthScope depth(device, false, false);
    CullScope cull(device, gpu::CullMode::None);
    _effects.DrawAll();
}

// The icon shows once unlocked or while the flare runs; a locked book draws its locked icon over
// its cover contents instead.
void ChooseControlBook::DrawPicture() {
    RenderDevice& device = Render::device;
    const ExactPositionSpline& s = Pose();
    const FPoint at(_iconX + s.x, _iconY + s.y);
    const float p = _unlockFlare ? _unlockFlare->GetPosition() : 0.0f;
    if ((_unLocked || _unlockFlare) && _icon != nullptr) _icon->DrawAt(at);
    {
        ProjectionScope projection(device, ChooseProjection::Perspective(device));
        MatrixScope world(device);
        ChooseProjection::ApplyPathTransform(device, s, _modelScale);
        DrawCoverContents(_unLocked);
    }
    if (!_unLocked && _lockedIcon != nullptr) _lockedIcon->DrawAt(at);
    if (!_unLocked && _unlockFlare) {
        // The unlocked cover grows in through the breaking lock.
        ProjectionScope projection(device, ChooseProjection::Perspective(device));
        MatrixScope world(device);
        ChooseProjection::ApplyPathTransform(device, s, _modelScale);
        // During the flare the unlocked cover scales by the pulse curve around x = 50 and fades in
        // with the flare's progress p.
        device.Translate(50.0f, 0.0f, 0.0f);
        device.ScaleUniform(_pulse.getGlobalFrame(p));
        device.Translate(-50.0f, 0.0f, 0.0f);
        AlphaScope alpha(device, p);
        DrawCoverContents(true);
    }
    DrawShadow(at);
    if (!_unLocked) {
        DrawLock();
        DrawLockedTitle();
    }
}

void ChooseControlBook::DrawShadow(const FPoint& at) {
    if (_shadow == nullptr) return;
    RenderDevice& device = Render::device;
    // t is 2 for a locked book (full shadow), 0 for an unlocked one (none) and 1 − p during the
    // flare. From t 1 to 0.5 the shadow fades out; below 0.5 it flashes additively, peaking at t
    // 0.25 and gone at 0 and 0.5.
    const float t = _unlockFlare ? 1.0f - _unlockFlare->GetPosition() : (_unLocked ? 0.0f : 2.0f);
    if (t <= 0.0f) return;
    if (t < 0.5f) {
        BlendScope blend(device, BlendMode::Add);
        AlphaScope alpha(device, 1.0f - std::fabs((t - 0.25f) * 4.0f));
        _shadow->DrawAt(at);
    } else if (t <= 1.0f) {
        AlphaScope alpha(device, (t - 0.5f) * 2.0f);
        _shadow->DrawAt(at);
    } else {
        _shadow->DrawAt(at);
    }
}

void ChooseControlBook::DrawLock() {
    if (_lockTexture == nullptr) return;
    RenderDevice& device = Render::device;
    ProjectionScope projection(device, ChooseProjection::Perspective(device));
    MatrixScope world(device);
    ChooseProjection::ApplyPathTransform(device, Pose(), _modelScale);
    device.Translate(_lockX, _lockY, 0.0f);
    const Rect r = _lockTexture->GetRectangle();
    const float cx = float(r.width) / 2.0f, cy = float(r.height) / 2.0f;
    float zoom = _lockZoom;
    // The lock animation swells the lock once, linearly to 1.1 at half the period and back; the
    // zoom is applied around the texture's centre and the lock fades with the flare.
    if (_lockAnimationRunning && _lockPeriod > 0.0f)
        zoom *= 1.0f + 0.2f * (0.5f - std::fabs(_lockTime / _lockPeriod - 0.5f));
    device.Translate(cx, cy, 0.0f);
    device.ScaleUniform(zoom);
    device.Translate(-cx, -cy, 0.0f);
    AlphaScope alpha(device, _unlockFlare ? 1.0f - _unlockFlare->GetPosition() : 1.0f);
    _lockTexture->DrawAt(FPoint(0.0f, 0.0f));
}

void ChooseControlBook::DrawLockedTitle() {
    if (_titleChild == nullptr) return;
    RenderDevice& device = Render::device;
    ProjectionScope projection(device, ChooseProjection::Perspective(device));
    MatrixScope world(device);
    ChooseProjection::ApplyPathTransform(device, Pose(), _modelScale);
    device.Translate(0.0f, 0.0f, 5.0f);
    device.Scale(0.25f, 0.25f, 1.0f);
    DepthScope depth(device, false, false);
    CullScope cull(device, gpu::CullMode::Clockwise);
    // Drawn like the cover contents, at half alpha fading to zero as the flare runs.
    AlphaScope alpha(device, _unlockFlare ? 0.5f * (1.0f - _unlockFlare->GetPosition()) : 0.5f);
    _titleChild->Draw();
}
