/*
 * Lifts a picture by a number of pixels while it is hovered or holds the press, and draws a black
 * silhouette of it as a shadow. The lift is applied by changing the control's in-parent position.
 * MouseMove removes the lift, decides the new one, and applies it again. Draw offsets the shadow
 * by twice the lift in the opposite direction, so the picture and the shadow sit symmetrically
 * about the resting place.
 */
#include "gui/motion/RaisingTextureControl.h"

#include "core/math/Color.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

RaisingTextureControlData RaisingTextureControlData::Read(const ElementReader& reader) {
    RaisingTextureControlData data;
    const ElementReader shift = reader.GetChild("shift");
    data.maxShift = ReadCoordinate(shift, "value");
    // The checks run only when the child element exists, so a missing "shift" or "shadow" element
    // is not reported here.
    if (shift && !(data.maxShift > 0)) shift.ReportFault("value", "_maxShift > 0");
    const ElementReader shadow = reader.GetChild("shadow");
    data.shadowAlpha = shadow.GetFloat("alpha");
    if (shadow && !(0.0f <= data.shadowAlpha && data.shadowAlpha <= 1.0f))
        shadow.ReportFault("alpha", "0.0f <= _shadowAlpha && _shadowAlpha <= 1.0f");
    return data;
}

RaisingTextureControl::RaisingTextureControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleTextureControl(parent, xe) {
    const RaisingTextureControlData data = RaisingTextureControlData::Read(ElementReader(xe));
    _maxShift = data.maxShift;
    _shadowAlpha = data.shadowAlpha;
}

void RaisingTextureControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) { CapturePressOnTexture(event); }

void RaisingTextureControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) { ReleasePressOnTexture(event); }

// The rise is undone before the hit test and applied again after it, so the test always reads
// the picture at rest.
void RaisingTextureControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    // Both flags are taken before the children run, so the code below can tell what the children
    // changed during this event.
    const bool wasConfirmed = move->IsCaptureConfirmed();
    const bool wasHandled = move->IsMouseHandled();
    FixedChildrenListControl::MouseMove(event);
    const int previous = _shift;
    _shift = 0;
    // This undoes the previous lift, because the hit test and the children's position must use the
    // picture at rest.
    SetInParentPos(GetInParentPos() + Point(previous, -previous));

    const bool isOver = IsMouseOverTexture();
    const PressCapture::Holder holder = _press.Confirm(*move);
    if (holder != PressCapture::NOBODY) {
        if (holder == PressCapture::ANOTHER_CONTROL && !move->IsMouseHandled() && isOver) move->SetMouseHandled();
        // The picture rises only on the event in which the capture became confirmed, and only if
        // the mouse is over the picture.
        if (!wasConfirmed && move->IsCaptureConfirmed() && isOver) _shift = _maxShift;
    } else {
        if (!move->IsMouseHandled()) {
            if (isOver) {
                move->SetMouseHandled();
                _shift = _maxShift;
            }
        } else if (!wasHandled && isOver) {
            // One of the children took the hover over the picture.
            _shift = _maxShift;
        }
    }
    // The sound plays only on the change from no lift to the full lift. A lift that stays up does
    // not repeat it, and a zero maxShift never plays it.
    if (previous == 0 && _shift == _maxShift && _shift != 0)
        Sound::soundSystem.PlaySamplePanned("button_up_moving", Sound::SoundSample::NO_PAN, false);
    // This applies the new lift. With shift 3, the picture sits at the resting position + (-3, 3).
    SetInParentPos(GetInParentPos() + Point(-_shift, _shift));
}

void RaisingTextureControl::DrawShadow(int dx, int dy, float alpha) {
    if (_texture == NULL) return;
    RenderDevice& device = Render::device;
    ColorScope black(device, Color(0, 0, 0, 255));
    AlphaScope shadow(device, alpha);
    _texture->DrawSilhouette(GetScreenPos() + Point(dx, dy));
}

void RaisingTextureControl::Draw() {
    // With shift 3, the picture is at rest + (-3, 3), and the shadow at that + (6, -6), which is
    // rest + (3, -3). With shift 0, both lie at rest.
    DrawShadow(2 * _shift, -2 * _shift, _shadowAlpha);
    DrawTexture();
    FixedChildrenListControl::Draw();
}
