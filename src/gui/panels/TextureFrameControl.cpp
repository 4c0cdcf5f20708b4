/*
 * Combines two tests on the remembered mouse. IsMouseOverTexture, inherited, decides whether the
 * frame takes a press and the hover. IsOpenUnderMouse decides whether the children get the event
 * plainly or under a hidden scope. Draw clips to the picture's rectangle, draws the children, and
 * then draws the picture.
 */
#include "gui/panels/TextureFrameControl.h"

#include "core/report/ReportError.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/input/MouseEventScopes.h"
#include "gui/framework/input/MouseUpEvent.h"

TextureFrameControl::TextureFrameControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleTextureControl(parent, xe) {}

bool TextureFrameControl::IsOpenUnderMouse() {
    // With no texture nothing is open, so the children are blocked everywhere.
    if (_texture == NULL) return false;
    const Point at = GetMousePos() - GetScreenPos();
    // The pixel is looked up relative to the frame's screen position, the same origin that Draw
    // clips from.
    return _texture->IsTransparent(at.x, at.y);
}

void TextureFrameControl::Draw() {
    const Rect picture = GetTextureRectangle();
    // Without a picture (reported when it was looked up) the window is empty.
    if (picture.width <= 0 || picture.height <= 0) return;
    const Point p = GetScreenPos();
    ClipScope clip(Render::device, Rect(p.x, p.y, picture.width, picture.height), ClipEdges{true, true, true, true});
    FixedChildrenListControl::Draw();
    DrawTexture();
}

void TextureFrameControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // The frame takes the press before the children are offered it, and only if no earlier control
    // has taken it and the mouse is over the picture.
    if (_press.IsFree(*down) && IsMouseOverTexture()) _press.Take(*down);
    if (IsOpenUnderMouse()) {
        FixedChildrenListControl::MouseDown(event);
        return;
    }
    HiddenPressScope hidden(*down);
    FixedChildrenListControl::MouseDown(event);
}

void TextureFrameControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    // Released before the children get the release, whatever the position, so a press taken inside
    // and released outside still ends.
    _press.Release(*up);
    FixedChildrenListControl::MouseUp(event);
}

void TextureFrameControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // Remembered first because both tests below read the remembered position.
    RememberMousePos(move->GetMousePos());
    // Unless Confirm answers THIS_CONTROL, a move over the picture that nothing before has handled
    // is marked handled here, before the children see it.
    if (_press.Confirm(*move) != PressCapture::THIS_CONTROL && !move->IsMouseHandled() && IsMouseOverTexture())
        move->SetMouseHandled();
    if (IsOpenUnderMouse()) {
        FixedChildrenListControl::MouseMove(event);
        return;
    }
    HiddenMoveScope hidden(*move);
    FixedChildrenListControl::MouseMove(event);
}
