/*
 * Holds two zoom factors set by subclasses and applies them both ways: Draw scales the render
 * matrix about the screen position, and MouseMove maps the mouse back with Unzoomed before the
 * children see it. Every handler here first asks IsZoomUsable. The factors start at zero, so a
 * subclass that never calls SetZoom takes the zero-factor path.
 */
#include "gui/panels/zoom/CommonZoomControl.h"

#include "core/math/FloatPoint.h"
#include "core/report/ReportError.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseEventScopes.h"
#include "gui/framework/input/MouseMoveEvent.h"

#include <algorithm>

namespace {

// Half the range of exact integers in a float: far outside every screen, and still a point.
constexpr float FAR_AWAY = INT_FLOAT_RANGE / 2;

// The coordinate the children see: origin + (mouse - origin) / zoom, kept inside the range.
float Unzoomed(float mouse, int origin, float zoom) {
    // Example: origin 100, zoom 2 and mouse 140 give 100 + 40 / 2 = 120, and Draw puts a child's
    // point at 120 back at 140.
    const float value = float(origin) + (mouse - float(origin)) / zoom;
    // A tiny zoom makes the quotient huge, and the clamp keeps it within plus or minus FAR_AWAY.
    return std::min(std::max(value, -FAR_AWAY), FAR_AWAY);
}

}  // namespace

CommonZoomControl::CommonZoomControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {}

void CommonZoomControl::SetZoom(float xZoom, float yZoom) {
    ASSERT(xZoom > 0);
    ASSERT(yZoom > 0);
    _xZoom = xZoom;
    _yZoom = yZoom;
}

bool CommonZoomControl::IsZoomUsable() {
    if (_xZoom != 0.0f && _yZoom != 0.0f) return true;
    // The flag is never cleared, so a zero factor after the first one is not reported again.
    if (!_isZeroZoomReported) {
        _isZeroZoomReported = true;
        ASSERT(_xZoom != 0);
        ASSERT(_yZoom != 0);
    }
    return false;
}

void CommonZoomControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    if (IsZoomUsable()) {
        FixedChildrenListControl::MouseDown(event);
        return;
    }
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // Presses are not transformed. Only moves carry a position here.
    HiddenPressScope hidden(*down);
    FixedChildrenListControl::MouseDown(event);
}

void CommonZoomControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    if (!IsZoomUsable()) {
        HiddenMoveScope hidden(*move);
        FixedChildrenListControl::MouseMove(event);
        return;
    }
    const FPoint m = move->GetExactMousePos();
    const Point p = GetScreenPos();
    MousePosScope unzoomed(*move, FPoint(Unzoomed(m.GetX(), p.x, _xZoom), Unzoomed(m.GetY(), p.y, _yZoom)));
    FixedChildrenListControl::MouseMove(event);
}

void CommonZoomControl::Draw() {
    if (!IsZoomUsable()) return;
    const Point p = GetScreenPos();
    MatrixScope matrix(Render::device);
    // The translation acts first: v + (1 / zoom - 1) p, scaled by zoom, is p + zoom (v - p).
    Render::device.Scale(_xZoom, _yZoom, 1.0f);
    // Example: zoom 2, p.x 100 and v 120 translate to 120 − 0.5 × 100 = 70, and scaling gives 140,
    // which is 100 + 2 × 20.
    Render::device.Translate((1.0f / _xZoom - 1.0f) * float(p.x), (1.0f / _yZoom - 1.0f) * float(p.y), 0.0f);
    FixedChildrenListControl::Draw();
}
