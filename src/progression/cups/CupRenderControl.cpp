/*
 * Shows a tank's award cup on its panel and decides when the tank earns one. Three stored
 * indicators are compared with thresholds on "CheckForNewCup"; a new cup is stored at once, then
 * an award timer drives a staged animation in Draw, a sample on its start and a queued message on
 * its end. While a cup stands the panel's children are drawn shifted left, and mouse moves are
 * shifted to match. A variable without ".tankId." makes the control textureless: it draws only its
 * children and never hit-tests or captures.
 */
#include "progression/cups/CupRenderControl.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/storage/StoreCommitReceiver.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "progression/cups/ShowCupEffect.h"

namespace PS = PermanentStorage;

namespace {

const char* const BARS[3] = {"FishIndicator", "BeautyIndicator", "ComfortIndicator"};
const char* const OVERCUP[3] = {"overcup 2.25", "overcup 2.5", "overcup 2.75"};
// How far the panel's buttons move aside for a cup.
constexpr int CHILDREN_SHIFT = 77;
constexpr int KEY_F1 = 0x70;
constexpr float SPARKLE_SPREAD = 1.6f;

// An empty "textureId" leaves the picture without a texture, and DrawPicture then skips it.
PositionedTexture ReadPicture(const ElementReader& reader) {
    PositionedTexture picture;
    picture.point = Point(ReadCoordinate(reader, "x"), ReadCoordinate(reader, "y"));
    const std::string name = reader.GetString("textureId");
    if (!name.empty()) picture.texture = UsingPointer<Texture>(resourceManager.GetTexture(name));
    return picture;
}

void DrawPicture(const PositionedTexture& picture) {
    if (picture.texture != nullptr) picture.texture->Draw(picture.point);
}

}  // namespace

// Without a texture the centre is the corner point itself; otherwise integer half sizes are added,
// e.g. a 65 x 40 picture at (10, 10) gives (42, 30).
Point PositionedTexture::GetCenter() const {
    if (texture == nullptr) return point;
    const Rect r = texture->GetRectangle();
    return Point(point.x + r.width / 2, point.y + r.height / 2);
}

CupRenderControl::CupRenderControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    std::string variable = reader.GetString("variable");
    const std::string tag = ".tankId.";
    const size_t at = variable.find(tag);
    // With the tag, the tank is the current one and its pictures come from the child "tank_" plus
    // that tank, e.g. "tank_2".
    if (at != std::string::npos) {
        _tank = TankVariableName::CurrentTank();
        variable.replace(at, tag.size(), _tank);
        const ElementReader pictures = reader.GetChild("tank_" + _tank);
        _first = ReadPicture(pictures.GetChild("first"));
        _second = ReadPicture(pictures.GetChild("second"));
        _firstSecond = ReadPicture(pictures.GetChild("firstSecond"));
    } else {
        // Without the tag, the tank is taken as the variable's first character.
        _tank = variable.substr(0, 1);
        _isTextureless = true;
    }
    // The cup and the shown cup are stored strings that read "None" until set; the indicators read
    // 0 until set.
    _cup = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
        new PermanentVariableOrDef<Local, std::string>(variable, "None"));
    _shownCup = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
        new PermanentVariableOrDef<Local, std::string>(PlayerProgress::CupShownEffect(_tank).Name(), "None"));
    const LocalKey<float> keys[3] = {PlayerProgress::FishIndicator(_tank), PlayerProgress::BeautyIndicator(_tank),
        PlayerProgress::ComfortIndicator(_tank)};
    for (int i = 0; i < 3; ++i)
        _indicators[i] = ObjectSmartPointer<PermanentVariableOrDef<Local, float>>(
            new PermanentVariableOrDef<Local, float>(keys[i].Name(), 0.0f));

    // The stored flag makes this happen only once, on the first build that finds a Silver cup.
    if (_cup->GetValue() == "Silver" && !PS::GetLocalBoolOrDef("Megapokazateli_msg", false)) {
        // Posted: the dialog panel may stand later in the same screen, not built yet.
        SendMessage("post:PersDialog", "show megapokazateli");
        PS::SetLocalBool("Megapokazateli_msg", true);
    }
}

void CupRenderControl::AcceptMessage(std::string message) {
    if (message == "EffectShow") {
        // Replays the award animation only when a cup has been shown; nothing is stored.
        if (_shownCup->GetValue() != "None") _awardTimer.reset(new FlarePosition(1.5f, true, 0.0f, 0.0f, 1.5f));
    } else if (message == "CheckForNewCup") {
        CheckForNewCup();
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void CupRenderControl::CheckForNewCup() {
    // No check while an award animation runs, so one call awards at most one cup: with no cup and
    // all three indicators at 2, this call gives Silver and Gold waits for a call after the
    // animation ends.
    if (_awardTimer) return;
    const float fish = _indicators[0]->GetValue();
    const float beauty = _indicators[1]->GetValue();
    const float comfort = _indicators[2]->GetValue();
    const std::string cup = _cup->GetValue();
    // Each threshold needs all three indicators; with Silver, 2, 2 and 1.9 give nothing.
    if (cup == "None" && fish >= 1.0f && beauty >= 1.0f && comfort >= 1.0f) {
        _cup->SetValue("Silver");
        _shownCup->SetValue(_cup->GetValue());
        _awardTimer.reset(new FlarePosition(2.0f, true, 0.0f, 0.0f, 1.0f));
        // The bar messages go out only for the Silver award.
        for (int i = 0; i < 3; ++i) SendMessage(BARS[i], OVERCUP[i]);
        _isAwardStarted = true;
        // A commit is requested so that the new cup is stored right away.
        StoreCommitReceiver::RequestCommit("after a cup");
    } else if (cup == "Silver" && fish >= 2.0f && beauty >= 2.0f && comfort >= 2.0f) {
        _cup->SetValue("Gold");
        _shownCup->SetValue(_cup->GetValue());
        _awardTimer.reset(new FlarePosition(1.2f, true, 0.0f, 0.0f, 1.5f));
        _isAwardStarted = true;
        StoreCommitReceiver::RequestCommit("after a cup");
    }
}

void CupRenderControl::Update(float dt) {
    _messages.Update(dt);
    _effects.Update(dt);
    FixedChildrenListControl::Update(dt);
    if (_awardTimer) {
        // The running state is sampled before the step so the sample below plays only on the frame
        // the award starts.
        const bool wasRunning = _awardTimer->IsFlaring();
        _awardTimer->Update(dt);
        // Tells ComingChanges how soon the award timer starts.
        ComingChanges::Announce(_awardTimer->SecondsUntilFlare());
        if (!wasRunning && _awardTimer->IsFlaring()) {
            const std::string shown = _shownCup->GetValue();
            const char* sample = shown == "Silver" ? "star_showing" : shown == "Gold" ? "cup_showing" : nullptr;
            if (sample != nullptr) Sound::soundSystem.PlaySamplePanned(sample, Sound::SoundSample::NO_PAN, false);
        }
        // Once the award has run, the timer is dropped, which returns Draw to the resting pictures
        // and lets CheckForNewCup work again.
        if (_awardTimer->HasFlared()) {
            _awardTimer.reset();
            _messages.Add("lua:ShopFunc", "Choose tank button pressed", 1.2f, false);
        }
    }
}

void CupRenderControl::AddSparkle(const PositionedTexture& picture) {
    // At most one sparkle at a time; Draw calls this on every frame of a stage, and only the first
    // call adds one.
    if (_effects.GetCount() != 0) return;
    const Point center = picture.GetCenter();
    _effects.Add(1, ObjectSmartPointer<EffectBase>(new ShowCupEffect(
                        static_cast<float>(center.x), static_cast<float>(center.y), SPARKLE_SPREAD, picture.texture)));
}

// Draws the cup pictures in panel coordinates by award stage, then the children with the shift and
// alpha chosen here, then the sparkle over both.
void CupRenderControl::Draw() {
    if (_isTextureless) {
        FixedChildrenListControl::Draw();
        return;
    }
    const Point screen = GetScreenPos();
    const std::string shown = _shownCup->GetValue();
    float shift = 0.0f;
    float childrenAlpha = 1.0f;
    bool childrenHidden = false;
    {
        MatrixScope matrix(Render::device);
        Render::device.Translate(static_cast<float>(screen.x), static_cast<float>(screen.y), 0.0f);
        const bool running = _awardTimer && _awardTimer->IsFlaring();
        // Without a timer the position counts as finished.
        const float p = _awardTimer ? _awardTimer->GetPosition() : 1.0f;
        if (running && shown == "Silver") {
            if (p < 0.5f) {
                // The children slide left during the first half: at p = 0.5 the shift is 77,
                // matching CHILDREN_SHIFT, so the second half continues without a jump.
                shift = -154.0f * p;
            } else {
                AddSparkle(_first);
                // The Silver picture fades in over the second half, alpha 0 at p = 0.5 and 1 at p
                // = 1.
                AlphaScope alpha(Render::device, (p - 0.5f) * 2.0f);
                DrawPicture(_first);
                shift = -static_cast<float>(CHILDREN_SHIFT);
            }
        } else if (running && shown == "Gold") {
            if (p < 0.2f) {
                DrawPicture(_first);
                shift = -static_cast<float>(CHILDREN_SHIFT);
                // The Silver cup stands while the children fade out: alpha 1 at p = 0, 0 at p =
                // 0.2.
                childrenAlpha = 1.0f - 5.0f * p;
            } else if (p < 0.5f) {
                // The factor maps 0.2 to 0.5 onto 0 to 1; e.g. p = 0.35 gives q = 0.5, so the
                // combined picture is halfway from the Silver cup's place to its own.
                const float q = (p - 0.2f) * 3.3333333f;
                if (_firstSecond.texture != nullptr) {
                    const float x = static_cast<float>(_first.point.x) +
                                    q * static_cast<float>(_firstSecond.point.x - _first.point.x);
                    const float y = static_cast<float>(_first.point.y) +
                                    q * static_cast<float>(_firstSecond.point.y - _first.point.y);
                    _firstSecond.texture->DrawAt(FPoint(x, y));
                }
                childrenHidden = true;
            } else if (p < 0.8f) {
                AddSparkle(_second);
                DrawPicture(_firstSecond);
                // The Gold picture fades in from p = 0.5 to 0.8 over the combined picture.
                AlphaScope alpha(Render::device, (p - 0.5f) * 3.3333333f);
                DrawPicture(_second);
                childrenHidden = true;
            } else {
                DrawPicture(_second);
                DrawPicture(_firstSecond);
                childrenHidden = true;
            }
        } else if (_awardTimer && !running && shown == "Gold") {
            // Waiting for the award to start: the Silver cup still stands.
            DrawPicture(_first);
            shift = -static_cast<float>(CHILDREN_SHIFT);
        } else if (!_awardTimer && shown == "Silver") {
            DrawPicture(_first);
            shift = -static_cast<float>(CHILDREN_SHIFT);
        } else if (!_awardTimer && shown == "Gold") {
            DrawPicture(_second);
            DrawPicture(_firstSecond);
            childrenHidden = true;
        }
    }
    // Children are drawn in their own screen positions; only the shift is applied, not the panel's
    // position.
    if (!childrenHidden) {
        MatrixScope matrix(Render::device);
        Render::device.Translate(shift, 0.0f, 0.0f);
        AlphaScope alpha(Render::device, childrenAlpha);
        FixedChildrenListControl::Draw();
    }
    // The sparkle is drawn last, in panel coordinates, over the pictures and the children.
    MatrixScope matrix(Render::device);
    Render::device.Translate(static_cast<float>(screen.x), static_cast<float>(screen.y), 0.0f);
    _effects.Draw(1);
}

bool CupRenderControl::HitTest() const {
    // Only the combined Silver and Gold picture counts, by opacity at the mouse's offset from its
    // corner; a textureless control or a missing picture never hits.
    if (_isTextureless || _firstSecond.texture == nullptr) return false;
    const Point screen = const_cast<CupRenderControl*>(this)->GetScreenPos();
    const Point mouse = GetMousePos();
    return _firstSecond.texture->IsOpaque(
        mouse.x - screen.x - _firstSecond.point.x, mouse.y - screen.y - _firstSecond.point.y);
}

void CupRenderControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (_shownCup->GetValue() != "None") {
        // While a cup stands, children get the mouse moved right by CHILDREN_SHIFT, matching their
        // leftward drawing, and the original position is restored afterwards.
        event->PushMousePos(event->GetExactMousePos() + FPoint(CHILDREN_SHIFT, 0));
        FixedChildrenListControl::MouseMove(event);
        event->PopMousePos();
    } else {
        FixedChildrenListControl::MouseMove(event);
    }
    RememberMousePos(event->GetMousePos());
    // Unless this control holds the press, a move over the picture is marked handled so controls
    // behind it do not react.
    if (!_isTextureless && _capture.Confirm(*event.operator->()) != PressCapture::THIS_CONTROL) {
        if (!event->IsMouseHandled() && HitTest()) event->SetMouseHandled();
    }
    KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(event.operator->());
    if (key != nullptr && !key->IsKeyHandled() && key->GetKeyCode() == KEY_F1 && PS::GetGlobalBoolOrDef("dev", false))
        DeveloperReset();
}

// Clears indicators, cup and shown cup, resets the bars and clears the tank bottom; reached only
// with the stored "dev" switch on.
void CupRenderControl::DeveloperReset() {
    for (auto& indicator : _indicators) indicator->SetValue(0.0f);
    _cup->SetValue("None");
    _shownCup->SetValue("None");
    for (const char* bar : BARS) SendMessage(bar, "set cup None");
    SendMessage("Aquarium bottom", "clear");
}

void CupRenderControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    FixedChildrenListControl::MouseDown(event);
    if (_isTextureless) return;
    // After an award nothing under the display reacts until the screen is built anew.
    if (_capture.IsFree(*event.operator->()) && (HitTest() || _isAwardStarted)) _capture.Take(*event.operator->());
}

void CupRenderControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    FixedChildrenListControl::MouseUp(event);
    // The capture taken in MouseDown is released on every mouse up of a textured control.
    if (!_isTextureless) _capture.Release(*event.operator->());
}
