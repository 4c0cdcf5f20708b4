/*
 * Builds a list of rectangles from the element's children. A mouse move is marked as handled when
 * the mouse, taken relative to the control's screen position, lies in any of them. The rectangles
 * can also be drawn flat for laying out a screen.
 */
#include "gui/help/InvisibleControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/input/MouseMoveEvent.h"

InvisibleControl::InvisibleControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    const ElementReader reader(xe);
    // Only the exact string "true" turns drawing on.
    _drawRect = reader.GetStringOrDef("drawRect", "false") == "true";
    const ElementReader first = reader.GetChild("rect");
    if (!first) return;  // reported where it was looked for
    // Starts at the first "rect" and takes every following sibling element, whatever its name.
    for (ObjectWeakPointer<XmlElement> rect(first.GetElement()); rect != NULL; rect = rect->GetNextElement()) {
        const ElementReader each(rect);
        const int x = ReadCoordinate(each, "x");
        const int y = ReadCoordinate(each, "y");
        const int width = each.GetSize("width");
        const int height = each.GetSize("height");
        _rects.push_back(Rect(x, y, width, height));
    }
}

void InvisibleControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // A move already handled or under a capture is left alone, so this control never takes the
    // hover from one that got it first.
    if (move->IsMouseHandled() || move->IsMouseCaptured()) return;
    // Example: a control at (100, 200) and the mouse at (130, 215) give local (30, 15), which lies
    // inside a rect at (20, 10) sized 40 by 20.
    const Point local = move->GetMousePos() - GetScreenPos();
    for (const Rect& rect : _rects) {
        if (rect.Contains(local.x, local.y)) {
            move->SetMouseHandled();
            return;
        }
    }
}

void InvisibleControl::Draw() {
    if (!_drawRect) return;
    RenderDevice& device = Render::device;
    // Texturing is off so the rectangles fill in plain colour; both scopes restore the device
    // state when Draw returns.
    TextureOffScope flat(device);
    MatrixScope matrix(device);
    const Point screen = GetScreenPos();
    // The translation puts the rectangles in the control's own units, the same ones the hit test
    // uses.
    device.Translate(float(screen.x), float(screen.y), 0.0f);
    for (const Rect& rect : _rects) device.DrawRect(rect.x, rect.y, rect.width, rect.height);
}
