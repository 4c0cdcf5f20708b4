/*
 * Reads the texture id and the optional align, looks up the texture, and moves the position so the
 * named corner lands where the element put it. The helpers below give subclasses drawing, hit
 * testing and press capture over that texture.
 */
#include "gui/pictures/SingleTextureControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/pictures/PictureLookup.h"

SingleTextureControlData SingleTextureControlData::Read(const ElementReader& reader) {
    SingleTextureControlData data;
    data.textureId = reader.GetChild("texture").GetString("textureId");
    if (const ElementReader align = reader.FindChild("align")) data.align = align.GetString("value");
    return data;
}

SingleTextureControl::SingleTextureControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {
    const ElementReader reader(xe);
    const SingleTextureControlData data = SingleTextureControlData::Read(reader);
    _texture = LookUpTexture(reader.FindChild("texture"), "textureId", data.textureId);
    // No align, or "left-bottom", keeps the position, since DrawTexture puts the bottom-left
    // corner there.
    if (data.align.empty() || data.align == "left-bottom") return;
    // Without a texture the rectangle is empty, so any align leaves the position as read.
    const Rect rect = GetTextureRectangle();
    if (data.align == "right-bottom") {
        // A 64 x 32 picture at (200, 100) aligned "right-top" moves to (136, 68), which puts its
        // top-right corner at (200, 100).
        SetInParentPos(GetInParentPos() - Point(rect.width, 0));
    } else if (data.align == "left-top") {
        SetInParentPos(GetInParentPos() - Point(0, rect.height));
    } else if (data.align == "right-top") {
        SetInParentPos(GetInParentPos() - Point(rect.width, rect.height));
    } else {
        // An unknown value is reported and the position is left as read.
        reader.FindChild("align").ReportFault("value", "false");
    }
}

Rect SingleTextureControl::GetTextureRectangle() const {
    if (_texture == NULL) return Rect();
    return _texture->GetRectangle();
}

void SingleTextureControl::DrawTexture() {
    if (_texture != NULL) _texture->Draw(GetScreenPos());
}

bool SingleTextureControl::IsMouseOverTexture() { return IsOpaqueAt(_texture, GetMousePos(), GetScreenPos()); }

void SingleTextureControl::CapturePressOnTexture(ObjectWeakPointer<MouseDownEvent> event) {
    // Children see the press first. This control takes it only if none has, through PressCapture's
    // IsFree, and it lands on an opaque pixel.
    FixedChildrenListControl::MouseDown(event);
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL) || !_press.IsFree(*down) || !IsMouseOverTexture()) return;
    _press.Take(*down);
}

void SingleTextureControl::ReleasePressOnTexture(ObjectWeakPointer<MouseUpEvent> event) {
    // Children get the release first, then this control's capture, if held, ends.
    FixedChildrenListControl::MouseUp(event);
    MouseUpEvent* up = event.GetIfAlive();
    if (CHECK(up != NULL)) _press.Release(*up);
}
