/*
 * Implements SliderControl. The constructor reads the element, looks up the six textures and
 * reports bad geometry. Three SmoothTextureChangers switch the bar, fill and knob between their
 * normal and active pictures. The knob position is never stored: GetButtonX derives it from the
 * persistent variable and SetButtonX turns a position back into a value. MouseMove keeps the hover
 * state and asks PressCapture who owns a press. MouseDown acts only while the slider is already
 * active, so a move over it must come first.
 */
#include "gui/inputs/SliderControl.h"

#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentGlobalLocalVariable.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/inputs/InputData.h"
#include "gui/pictures/PictureLookup.h"

#include <cmath>

namespace {

// A missing texture gives an empty rectangle, so the size arithmetic below yields zeros instead of
// following a null pointer.
Rect RectOf(const UsingPointer<Texture>& texture) { return texture != NULL ? texture->GetRectangle() : Rect(); }

// Each layer gets its own changer, starting on the texture passed in and using the shared
// CHANGE_TIME.
ObjectSmartPointer<SmoothTextureChanger> MakeChanger(const UsingPointer<Texture>& texture) {
    return ObjectSmartPointer<SmoothTextureChanger>(
        new SmoothTextureChanger(PointerTo(texture), SliderControl::CHANGE_TIME));
}

}  // namespace

SliderControl::SliderControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    const ElementReader reader(xe);
    const SliderControlData data = SliderControlData::Read(reader);
    _sound = data.sound;
    const ElementReader textures = reader.FindChild("textures");
    _backNormalTexture = LookUpTexture(textures, "backNormalId", data.backNormalId);
    _backActiveTexture = LookUpTexture(textures, "backActiveId", data.backActiveId);
    _frontNormalTexture = LookUpTexture(textures, "frontNormalId", data.frontNormalId);
    _frontActiveTexture = LookUpTexture(textures, "frontActiveId", data.frontActiveId);
    _buttonNormalTexture = LookUpTexture(textures, "buttonNormalId", data.buttonNormalId);
    _buttonActiveTexture = LookUpTexture(textures, "buttonActiveId", data.buttonActiveId);
    _backChanger = MakeChanger(_backNormalTexture);
    _frontChanger = MakeChanger(_frontNormalTexture);
    _buttonChanger = MakeChanger(_buttonNormalTexture);
    _buttonMinX = data.minX;
    _buttonMaxX = data.maxX;
    _buttonRange = data.range;
    _buttonDefaultDragX = data.defaultDragX;
    _frontHeight = RectOf(_frontNormalTexture).height;
    // Centres the knob on the fill's height. For example, a fill 20 high and a knob 30 high give
    // -5, so the knob overhangs by 5 above and below.
    _buttonOffsetY = (_frontHeight - RectOf(_buttonNormalTexture).height) / 2;

    // Geometry that breaks these is reported and the slider is built anyway.
    const ElementReader button = reader.FindChild("button");
    // range and defaultDragX are offsets into the knob, so each must lie in 0..width-1 of the
    // active knob picture.
    const int knobWidth = RectOf(_buttonActiveTexture).width;
    if (!(_buttonMinX < _buttonMaxX)) button.ReportFault("maxX", "_buttonMinX < _buttonMaxX");
    // The fill width at the left end is minX + range, and it must stay positive. Draw still guards
    // against a zero or negative width for geometry that broke this rule.
    if (!(_buttonMinX + _buttonRange > 0)) button.ReportFault("range", "_buttonMinX + _buttonRange > 0");
    if (!(0 <= _buttonRange && _buttonRange < knobWidth))
        button.ReportFault("range", "0 <= _buttonRange && _buttonRange < _buttonActiveTexture->GetRectangle().width");
    if (!(0 <= _buttonDefaultDragX && _buttonDefaultDragX < knobWidth))
        button.ReportFault("defaultDragX",
            "0 <= _buttonDefaultDragX && _buttonDefaultDragX < _buttonActiveTexture->GetRectangle().width");
    _defaultValue = data.defaultValue;
    if (!(0.0f <= _defaultValue && _defaultValue <= 1.0f)) {
        reader.FindChild("variable").ReportFault("defaultValue", "0.0f <= defaultValue && defaultValue <= 1.0f");
        // For example, 1.5 becomes 1, -0.2 becomes 0 and NaN becomes 0. NaN is tested on its own
        // because it fails every comparison.
        _defaultValue = std::isnan(_defaultValue) ? 0.0f : Math::clamp(0.0f, 1.0f, _defaultValue);
    }
    const Rect front = RectOf(_frontNormalTexture);
    // One origin and one clip rectangle serve all four bar and fill pictures, so they must share
    // the normal fill's size. The two knob pictures must share a height for _buttonOffsetY.
    ASSERT(front.IsEqualToHW(RectOf(_frontActiveTexture)));
    ASSERT(front.IsEqualToHW(RectOf(_backActiveTexture)));
    ASSERT(front.IsEqualToHW(RectOf(_backNormalTexture)));
    ASSERT(RectOf(_buttonNormalTexture).height == RectOf(_buttonActiveTexture).height);
    // The variable is created with the default after it has been checked and clamped.
    _variable =
        ObjectSmartPointer<Variable<float>>(new PermanentGlobalLocalVariable<float>(data.variableName, _defaultValue));
}

int SliderControl::ClampButtonX(int buttonX) const {
    return buttonX < _buttonMinX ? _buttonMinX : buttonX > _buttonMaxX ? _buttonMaxX : buttonX;
}

int SliderControl::GetButtonX() {
    float rate = _variable->GetValue();
    // Without travel there is no position a value could name.
    if (_buttonMinX >= _buttonMaxX) return _buttonMinX;
    // NaN falls back to the checked default, and an out-of-range value goes to the nearer end. The
    // stored value itself is corrected by the next write-back in MouseMove or Draw.
    if (!CHECK_AS(0.0f <= rate && rate <= 1.0f, "0.0f <= rate && rate <= 1.0f"))
        rate = std::isnan(rate) ? _defaultValue : Math::clamp(0.0f, 1.0f, rate);
    // For example, minX 10, maxX 110 and a stored 0.333 give round(100 × 0.333) + 10 = 43.
    const int buttonX = Math::round(float(_buttonMaxX - _buttonMinX) * rate) + _buttonMinX;
    ASSERT(_buttonMinX <= buttonX && buttonX <= _buttonMaxX);
    return buttonX;
}

void SliderControl::SetButtonX(int buttonX, bool withSound) {
    if (_buttonMinX >= _buttonMaxX) return;  // reported when built; nothing to write
    if (!CHECK(_buttonMinX <= buttonX && buttonX <= _buttonMaxX)) buttonX = ClampButtonX(buttonX);
    // For example, minX 10, maxX 110 and buttonX 43 give 33 / 100 = 0.33, so a stored 0.333
    // becomes 0.33 on the first write-back.
    const float rate = float(buttonX - _buttonMinX) / float(_buttonMaxX - _buttonMinX);
    // The old value is compared before the write, so writing the same position again stays silent.
    if (withSound && !_sound.empty() && _variable->GetValue() != rate)
        Sound::soundSystem.PlaySamplePanned(_sound, Sound::SoundSample::NO_PAN, false);
    _variable->SetValue(rate);
}

// Uses the position remembered from the last MouseMove rather than a live cursor, so every hit
// test in one event agrees.
Point SliderControl::MouseRelative() {
    const Point screen = GetScreenPos();
    return Point(GetMousePos().x - screen.x, GetMousePos().y - screen.y);
}

// The knob is tested at the position the caller passes in. The normal and active shapes are tested
// separately because their pictures may differ.
bool SliderControl::IsMouseInNormal(int buttonX) {
    const Point m = MouseRelative();
    return IsOpaqueAt(_backNormalTexture, m, Point()) ||
           IsOpaqueAt(_buttonNormalTexture, m, Point(buttonX, _buttonOffsetY));
}

bool SliderControl::IsMouseInActive(int buttonX) {
    const Point m = MouseRelative();
    return IsOpaqueAt(_backActiveTexture, m, Point()) ||
           IsOpaqueAt(_buttonActiveTexture, m, Point(buttonX, _buttonOffsetY));
}

bool SliderControl::IsMouseInActiveButton(int buttonX) {
    return IsOpaqueAt(_buttonActiveTexture, MouseRelative(), Point(buttonX, _buttonOffsetY));
}

// Switches all three layers together. MouseMove calls this only when the mouse enters, and
// SetNormal only when the mouse leaves or another control holds the press.
void SliderControl::SetActive() {
    ASSERT(!_isActive);
    _isActive = true;
    _backChanger->ChangeTexture(PointerTo(_backActiveTexture));
    _frontChanger->ChangeTexture(PointerTo(_frontActiveTexture));
    _buttonChanger->ChangeTexture(PointerTo(_buttonActiveTexture));
}

void SliderControl::SetNormal() {
    ASSERT(_isActive);
    _isActive = false;
    _backChanger->ChangeTexture(PointerTo(_backNormalTexture));
    _frontChanger->ChangeTexture(PointerTo(_frontNormalTexture));
    _buttonChanger->ChangeTexture(PointerTo(_buttonNormalTexture));
}

void SliderControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // Only a press that no other control holds is considered, and it is taken only while the
    // slider is active.
    if (!_press.IsFree(*down)) return;
    int buttonX = GetButtonX();
    if (_isActive) {
        ASSERT(IsMouseInActive(buttonX));
        _press.Take(*down);
        const int mx = MouseRelative().x;
        // A press on the bar: the knob jumps so that its grab point lies under the mouse.
        if (!IsMouseInActiveButton(buttonX)) buttonX = ClampButtonX(mx - _buttonDefaultDragX);
        // Keeps the grab point. For example, the mouse at 50 with the knob at 43 gives 7, so
        // during the drag MouseMove puts the knob at mouse x - 7.
        _dragOffset = mx - buttonX;
        SetButtonX(buttonX, true);
    } else if (IsMouseInNormal(buttonX)) {
        // A slider under a free mouse is always active.
        ASSERT(!IsMouseInNormal(buttonX));
    }
}

void SliderControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    // Still active after the release, until a move finds the mouse elsewhere.
    if (CHECK(up != NULL)) _press.Release(*up);
}

void SliderControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // Remembered first so that every hit test below uses this event's position.
    RememberMousePos(move->GetMousePos());
    // Sampled before this control marks the event handled itself.
    const bool free = !move->IsMouseHandled();
    const int buttonX = GetButtonX();

    // Three cases follow. This control holds the press and drags. Another control holds it, so the
    // slider goes normal and still swallows the mouse over its normal shape. Nobody holds it, so
    // hover is entered or left.
    const PressCapture::Holder holder = _press.Confirm(*move);
    if (holder == PressCapture::THIS_CONTROL) {
        ASSERT(_isActive);
        move->RequestPressedCursor();
        // Only a drag moves the knob, and only its moves may sound.
        SetButtonX(ClampButtonX(MouseRelative().x - _dragOffset), true);
        return;
    }
    if (holder == PressCapture::ANOTHER_CONTROL) {
        if (!CHECK(!_isActive)) SetNormal();
        if (free && IsMouseInNormal(buttonX)) move->SetMouseHandled();
    } else if (_isActive) {
        if (free && IsMouseInActive(buttonX)) {
            move->SetMouseHandled();
            move->RequestActiveCursor();
        } else {
            SetNormal();
        }
    } else if (free && IsMouseInNormal(buttonX)) {
        move->SetMouseHandled();
        move->RequestActiveCursor();
        SetActive();
    }
    SetButtonX(buttonX, false);
}

void SliderControl::Draw() {
    const int buttonX = GetButtonX();
    const Point screen = GetScreenPos();
    _backChanger->Draw(screen.x, screen.y);
    // The fill reaches range units into the knob. A geometry whose fill would have no width (or
    // a missing fill picture) was reported when the slider was built; the fill is then left out
    // rather than clipped to nothing, which the device would refuse.
    const int fillWidth = _buttonRange + buttonX;
    if (fillWidth > 0 && _frontHeight > 0) {
        ClipScope clip(
            Render::device, Rect(screen.x, screen.y, fillWidth, _frontHeight), ClipEdges{true, true, true, true});
        _frontChanger->Draw(screen.x, screen.y);
    }
    _buttonChanger->Draw(screen.x + buttonX, screen.y + _buttonOffsetY);
    SetButtonX(buttonX, false);
}

// All three layers advance together so their fades stay in step.
void SliderControl::Update(float dt) {
    _backChanger->Update(dt);
    _frontChanger->Update(dt);
    _buttonChanger->Update(dt);
}
