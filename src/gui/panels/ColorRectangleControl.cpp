/*
 * Draws a filled rectangle of the data's size at its screen position, beneath its children. It
 * serves as an opaque cover only when the fill alpha is 255. A free press inside the rectangle is
 * held by _press, and while it holds, moves stay with it. Otherwise an unclaimed move inside is
 * marked handled, so controls behind see it as taken.
 */
#include "gui/panels/ColorRectangleControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

ColorRectangleControl::ColorRectangleControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), _data(ColorRectangleData::Read(ElementReader(xe))) {}

bool ColorRectangleControl::IsMouseInside() {
    // The mouse point is made relative to the top-left corner. For example, mouse (105, 40) with
    // the control at (100, 30) gives (5, 10), which is inside a 20 by 20 rectangle.
    const Point at = GetMousePos() - GetScreenPos();
    return Rect(0, 0, _data.width, _data.height).Contains(at.x, at.y);
}

void ColorRectangleControl::Draw() {
    const Point p = GetScreenPos();
    {
        // Texturing is off only for the fill, so the children draw as usual.
        TextureOffScope flat(Render::device);
        ColorScope fill(Render::device, _data.fill);
        Render::device.DrawRect(p.x, p.y, _data.width, _data.height);
    }
    FixedChildrenListControl::Draw();
}

bool ColorRectangleControl::GetOpaqueCover(Rect* cover) {
    if (_data.fill.alpha != 255) return false;
    const Point p = GetScreenPos();
    *cover = Rect(p.x, p.y, _data.width, _data.height);
    return true;
}

void ColorRectangleControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    FixedChildrenListControl::MouseDown(event);
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    if (_press.IsFree(*down) && IsMouseInside()) _press.Take(*down);
}

void ColorRectangleControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    FixedChildrenListControl::MouseUp(event);
    MouseUpEvent* up = event.GetIfAlive();
    if (CHECK(up != NULL)) _press.Release(*up);
}

void ColorRectangleControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // The position is stored before the children run and before IsMouseInside is checked below.
    RememberMousePos(move->GetMousePos());
    FixedChildrenListControl::MouseMove(event);
    // A move confirmed for this control's own press ends here, and the handled mark below is
    // skipped.
    if (_press.Confirm(*move) == PressCapture::THIS_CONTROL) return;
    if (!move->IsMouseHandled() && IsMouseInside()) move->SetMouseHandled();
}
