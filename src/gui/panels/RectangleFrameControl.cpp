/*
 * Reads a width and height once, then checks the remembered mouse position against that rectangle.
 * The rectangle both clips the drawing and decides whether presses and moves reach the children
 * plainly or under hidden-press and hidden-move scopes.
 */
#include "gui/panels/RectangleFrameControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/input/MouseEventScopes.h"

RectangleFrameControl::RectangleFrameControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {
    const ElementReader reader(xe);
    _width = reader.GetSize("width");
    _height = reader.GetSize("height");
    // Reported once here rather than by every draw; an empty frame shows nothing.
    if (reader.Has("width") && !(_width > 0)) reader.ReportFault("width", "window.width > 0");
    if (reader.Has("height") && !(_height > 0)) reader.ReportFault("height", "window.height > 0");
}

bool RectangleFrameControl::IsMouseInside() {
    // Position relative to the frame's corner. The far edges are outside: with a width of 100, a
    // mouse 100 pixels right of the corner is not inside.
    const Point at = GetMousePos() - GetScreenPos();
    return 0 <= at.x && at.x < _width && 0 <= at.y && at.y < _height;
}

void RectangleFrameControl::Draw() {
    // An empty frame skips clipping and the children alike.
    if (_width <= 0 || _height <= 0) return;
    const Point p = GetScreenPos();
    // The clip scope lasts until Draw returns, so it covers all of the children's drawing.
    ClipScope clip(Render::device, Rect(p.x, p.y, _width, _height), ClipEdges{true, true, true, true});
    FixedChildrenListControl::Draw();
}

void RectangleFrameControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // MouseDown has no position of its own. It tests the position remembered by the last move.
    if (IsMouseInside()) {
        FixedChildrenListControl::MouseDown(event);
        return;
    }
    HiddenPressScope hidden(*down);
    FixedChildrenListControl::MouseDown(event);
}

void RectangleFrameControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // Remembered before the test because IsMouseInside reads the remembered position, not the
    // event's position.
    RememberMousePos(move->GetMousePos());
    if (IsMouseInside()) {
        FixedChildrenListControl::MouseMove(event);
        return;
    }
    HiddenMoveScope hidden(*move);
    FixedChildrenListControl::MouseMove(event);
}
