/*
 * Builds the checkbox from its read data: four pictures, a persistent bool variable of the
 * configured scope, and a hit box computed once from the pictures' opaque pixels. Mouse down takes
 * the press inside the hit box, and mouse up flips the variable if this control's press is
 * released inside. Each move picks the normal or active picture for the current value and hands it
 * to the smooth texture changer, which Update advances and Draw paints at the screen position.
 */
#include "gui/inputs/CheckBoxControl.h"

#include "core/report/ReportError.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentGlobalLocalVariable.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/xml/ElementReader.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/inputs/InputData.h"
#include "gui/pictures/PictureLookup.h"

namespace {

// Local and Global modes get a variable of that scope. GlobalLocal breaks out to the return below,
// which also takes any mode the switch does not list.
Variable<bool>* MakeVariable(const CheckBoxControlData& data) {
    switch (data.mode) {
        case VariableMode::Local:
            return new PermanentVariableOrDef<Local, bool>(data.variableName, data.defaultValue);
        case VariableMode::Global:
            return new PermanentVariableOrDef<Global, bool>(data.variableName, data.defaultValue);
        case VariableMode::GlobalLocal:
            break;
    }
    return new PermanentGlobalLocalVariable<bool>(data.variableName, data.defaultValue);
}

}  // namespace

CheckBoxControl::CheckBoxControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    const ElementReader reader(xe);
    const CheckBoxControlData data = CheckBoxControlData::Read(reader);
    const ElementReader textures = reader.FindChild("textures");
    _uncheckedNormalTexture = LookUpTexture(textures, "uncheckedNormalId", data.uncheckedNormalId);
    _uncheckedActiveTexture = LookUpTexture(textures, "uncheckedActiveId", data.uncheckedActiveId);
    _checkedNormalTexture = LookUpTexture(textures, "checkedNormalId", data.checkedNormalId);
    _checkedActiveTexture = LookUpTexture(textures, "checkedActiveId", data.checkedActiveId);
    _variable = ObjectSmartPointer<Variable<bool>>(MakeVariable(data));
    // A start that names neither picture (reported where it was read) shows what the variable
    // holds, rather than nothing at all.
    const UsingPointer<Texture>& first = data.start == CheckBoxStart::Checked     ? _checkedNormalTexture
                                         : data.start == CheckBoxStart::Unchecked ? _uncheckedNormalTexture
                                                                                  : NormalTexture(GetValue());
    _textureChanger = ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(PointerTo(first), CHANGE_TIME));
    // All four pictures must be looked up before the hit box is searched, so this runs last.
    FindHitRect();
}

void CheckBoxControl::FindHitRect() {
    const UsingPointer<Texture>* all[] = {
        &_uncheckedNormalTexture, &_uncheckedActiveTexture, &_checkedNormalTexture, &_checkedActiveTexture};
    for (const UsingPointer<Texture>* texture : all)
        if (*texture == NULL) return;  // reported where it was named
    const Rect rect = _uncheckedNormalTexture->GetRectangle();
    // The scan uses the first picture's size for all four, so these checks expect them to share
    // it.
    ASSERT(rect.IsEqualToHW(_uncheckedActiveTexture->GetRectangle()));
    ASSERT(rect.IsEqualToHW(_checkedNormalTexture->GetRectangle()));
    ASSERT(rect.IsEqualToHW(_checkedActiveTexture->GetRectangle()));
    // The bounds start outside the picture so that the first opaque pixel sets all four. E.g.
    // opaque pixels only at (2,3) and (5,7) in a 10x10 picture give Rect(2, 3, 4, 5).
    int minx = rect.width, miny = rect.height, maxx = -1, maxy = -1;
    for (int x = 0; x < rect.width; ++x) {
        for (int y = 0; y < rect.height; ++y) {
            bool opaque = false;
            // A pixel counts when it is opaque in any picture, so the box covers every state.
            for (const UsingPointer<Texture>* texture : all) opaque = opaque || (*texture)->IsOpaque(x, y);
            if (!opaque) continue;
            if (x < minx) minx = x;
            if (y < miny) miny = y;
            if (x > maxx) maxx = x;
            if (y > maxy) maxy = y;
        }
    }
    // Pictures without an opaque pixel: reported, and the box is never hit.
    if (!CHECK(minx < rect.width) || !CHECK(miny < rect.height) || !CHECK(maxx > -1) || !CHECK(maxy > -1)) return;
    _hitRect = Rect(minx, miny, maxx - minx + 1, maxy - miny + 1);
}

const UsingPointer<Texture>& CheckBoxControl::NormalTexture(bool value) const {
    return value ? _checkedNormalTexture : _uncheckedNormalTexture;
}

const UsingPointer<Texture>& CheckBoxControl::ActiveTexture(bool value) const {
    return value ? _checkedActiveTexture : _uncheckedActiveTexture;
}

// The hit box is in picture coordinates, so the mouse is taken relative to the screen position
// first.
bool CheckBoxControl::IsMouseInside() {
    const Point screen = GetScreenPos();
    const Point& mouse = GetMousePos();
    return _hitRect.Contains(mouse.x - screen.x, mouse.y - screen.y);
}

bool CheckBoxControl::GetValue() { return _variable->GetValue(); }

void CheckBoxControl::SetValue(bool value) {
    _variable->SetValue(value);
    Sound::soundSystem.PlaySamplePanned("checkbox_change", Sound::SoundSample::NO_PAN, false);
}

// The press is taken only when the press capture reports it free and it lands in the hit box.
void CheckBoxControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    if (_press.IsFree(*down) && IsMouseInside()) _press.Take(*down);
}

void CheckBoxControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    // A release the capture does not return as this control's own ends here. Otherwise the value
    // flips only if the mouse is still over the box.
    if (!CHECK(up != NULL) || !_press.Release(*up)) return;
    // The picture follows at the next move.
    if (IsMouseInside()) SetValue(!GetValue());
}

void CheckBoxControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    const bool value = GetValue();
    // A move another control has already handled counts as outside, so only one control claims it.
    const bool freeAndInside = !move->IsMouseHandled() && IsMouseInside();

    const PressCapture::Holder holder = _press.Confirm(*move);
    // While this control holds the press, the active picture and pressed cursor show only with the
    // mouse back over the box. Dragging out shows the normal picture but keeps the press.
    if (holder == PressCapture::THIS_CONTROL) {
        if (freeAndInside) {
            _textureChanger->ChangeTexture(PointerTo(ActiveTexture(value)));
            move->SetMouseHandled();
            move->RequestPressedCursor();
        } else {
            _textureChanger->ChangeTexture(PointerTo(NormalTexture(value)));
        }
        return;
    }
    // While another control holds the press, the box only marks the move handled and leaves its
    // picture as it was.
    if (holder == PressCapture::ANOTHER_CONTROL) {
        if (freeAndInside) move->SetMouseHandled();
        return;
    }
    if (freeAndInside) {
        _textureChanger->ChangeTexture(PointerTo(ActiveTexture(value)));
        move->SetMouseHandled();
        move->RequestActiveCursor();
    } else {
        _textureChanger->ChangeTexture(PointerTo(NormalTexture(value)));
    }
}

void CheckBoxControl::Draw() {
    const Point screen = GetScreenPos();
    _textureChanger->Draw(screen.x, screen.y);
}

void CheckBoxControl::Update(float dt) { _textureChanger->Update(dt); }
