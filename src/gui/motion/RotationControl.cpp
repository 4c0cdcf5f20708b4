/*
 * Rotates a subtree by a fixed angle about a centre given relative to the control's screen
 * position. Draw sets a rotation matrix around the children's drawing. MouseMove turns the mouse
 * position back by the same angle for the duration of the children's handling, so their hit tests
 * match what is drawn.
 */
#include "gui/motion/RotationControl.h"

#include "core/math/FPoint.h"
#include "core/math/Vector3.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/input/MouseMoveEvent.h"

RotationControlData RotationControlData::Read(const ElementReader& reader) {
    RotationControlData data;
    data.center = reader.GetChild("center").GetPoint();
    const ElementReader angle = reader.GetChild("angle");
    data.angle = angle.GetFloat("value");
    const std::string units = angle.GetString("units");
    if (units == "degrees") {
        // Multiplying by π/180 converts degrees to radians.
        data.angle *= 0.017453292f;
    } else if (angle && units != "radians") {
        // The number stays as it is, in radians.
        angle.ReportFault("units", "false");
    }
    return data;
}

RotationControl::RotationControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {
    const RotationControlData data = RotationControlData::Read(ElementReader(xe));
    _center = data.center;
    _angle = data.angle;
}

FPoint RotationControl::Center() {
    const Point c = GetScreenPos() + _center;
    return FPoint(c.x, c.y);
}

void RotationControl::Draw() {
    const FPoint c = Center();
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(c.GetX(), c.GetY(), 0.0f);
    // The angle is kept in radians and multiplied by 180/π here, because Rotate is given degrees.
    device.Rotate(Vector3(0.0f, 0.0f, 1.0f), _angle * 57.29578f);
    // Translate, rotate, then translate back turns about the centre instead of about the origin.
    // The matrix scope restores the previous matrix when Draw returns.
    device.Translate(-c.GetX(), -c.GetY(), 0.0f);
    FixedChildrenListControl::Draw();
}

void RotationControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    const FPoint c = Center();
    // The pushed position is the mouse rotated by the opposite angle about the same centre, which
    // is the unrotated point the children were laid out at.
    move->PushMousePos(c + (move->GetExactMousePos() - c).Rotated(-_angle));
    FixedChildrenListControl::MouseMove(event);
    // The pop restores the real position for the controls handled after this one.
    move->PopMousePos();
}
