/*
 * Builds a money panel from its XML data: a caption, a counting money text, and a picture drawn as
 * a six-column texture mesh, with the XML children drawn over it. The constructor measures how far
 * the caption and the money text overrun their room. For each overrun it slides the mesh columns
 * right of the text's point further right and moves the panel left by the same amount. Draw,
 * Update and the mouse handlers pass each call on to the base list of children. One press is kept
 * in _press from mouse down to mouse up.
 */
#include "progression/money/StretchPanelControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

namespace {

// The panel picture is cut into this many columns of one row: the stretch moves whole columns.
constexpr int MESH_COLUMNS = 6;

}  // namespace

StretchPanelControl::Money::Money(const StretchPanelData& data)
    : beforeX(data.moneyBeforeX), point(data.moneyPoint), counter(data.money) {}

// The caption is the string of captionTextId when one is given, else the money text of the local
// integer named by captionVariable, else empty. The mesh covers the whole texture as six columns
// and one row.
StretchPanelControl::StretchPanelControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), _data(StretchPanelData::Read(ElementReader(xe))),
      _caption(!_data.captionTextId.empty() ? resourceManager.GetString(_data.captionTextId)
               : !_data.captionVariable.empty()
                   ? MoneyCounter::MoneyText(PermanentStorage::GetLocalInt(_data.captionVariable))
                   : std::string()),
      _money(_data), _texture(resourceManager.GetTexture(_data.textureId)),
      _mesh(_texture, MESH_COLUMNS, 1, 1.0f, 1.0f) {
    const int x = _data.captionPoint.x;
    const int w = Render::device.GetFontStringWidth(_caption, _data.captionFont);
    // d is how far the caption overruns its room, worked out by alignment. For example, Left with
    // w 80, x 12 and captionBeforeX 70 gives 80 + 12 - 70 = 22, so the mesh widens by 22 at x 12
    // and the panel moves 22 left.
    int d = 0;
    switch (_data.captionAlign) {
        case CaptionAlign::Center:
            d = w / 2 - _data.captionBeforeX + x;
            break;
        case CaptionAlign::Right:
            d = x - _data.captionBeforeX;
            break;
        case CaptionAlign::Left:
            d = w + x - _data.captionBeforeX;
            break;
    }
    // Both overshoots are measured before anything moves.
    const int m =
        Render::device.GetFontStringWidth(MoneyCounter::MoneyText(_money.counter.GetValue()), _data.money.font);
    // e is how far half the money text runs past its room. With a 100-wide text, beforeX 150 and
    // point.x 120, e = 50 - 150 + 120 = 20.
    const int e = m / 2 - _money.beforeX + _money.point.x;
    if (d > 0) {
        StretchMesh(x, d);
        // The money point is moved by d, and the money stretch below splits at this moved point.
        _money.point.x += d;
        MoveToScreenPosition(GetScreenPos() - Point(d, 0));
    }
    if (e > 0) {
        // The money stretch takes twice e, for room on both sides of the centred text. With e 20
        // the panel becomes 40 wider and moves 40 left.
        StretchMesh(_money.point.x, 2 * e);
        // The text stays in the middle of the room the stretch made.
        _money.point.x += e;
        MoveToScreenPosition(GetScreenPos() - Point(2 * e, 0));
    }
}

// Finds the first node index along row 0 whose x lies past splitX, then shifts that node and every
// later node of all rows. With nodes at x 0, 30, 60, … and splitX 40, nodes 2 through 6 move. When
// no node lies past splitX the check reports it and nothing moves.
void StretchPanelControl::StretchMesh(int splitX, int amount) {
    int first = 0;
    while (first <= _mesh.GetColumns() && !(_mesh.GetPosition(first, 0).GetX() > static_cast<float>(splitX))) ++first;
    if (!CHECK_AS(first <= _mesh.GetColumns(), "false")) return;
    for (int i = first; i <= _mesh.GetColumns(); ++i) {
        for (int j = 0; j <= _mesh.GetRows(); ++j) _mesh.GetPosition(i, j) += FPoint(static_cast<float>(amount), 0.0f);
    }
}

bool StretchPanelControl::HitTest() {
    if (_texture == nullptr) return false;
    const Point at = GetMousePos() - GetScreenPos();
    return _texture->IsOpaque(at.x, at.y);
}

void StretchPanelControl::Draw() {
    {
        const Point screen = GetScreenPos();
        MatrixScope matrix(Render::device);
        Render::device.Translate(static_cast<float>(screen.x), static_cast<float>(screen.y), 0.0f);
        _mesh.Draw();
        Render::device.SetCurrentFont(_data.captionFont);
        Render::device.PrintString(_data.captionPoint, _caption, 1.0f, static_cast<int>(_data.captionAlign), false);
        _money.counter.Draw(_money.point);
    }
    FixedChildrenListControl::Draw();
}

void StretchPanelControl::Update(float dt) {
    FixedChildrenListControl::Update(dt);
    _money.counter.Update(dt);
}

void StretchPanelControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    FixedChildrenListControl::MouseDown(event);
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // Only a press that starts on an opaque pixel of the picture and is held by no other control
    // is taken, so MouseUp can tell it apart.
    if (_press.IsFree(*down) && HitTest()) _press.Take(*down);
}

void StretchPanelControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    FixedChildrenListControl::MouseUp(event);
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL) || !_press.Release(*up)) return;
    if (PermanentStorage::GetGlobalBoolOrDef("dev", false))
        SendMessage("lua:MainScreenAndShopFunc", "Main screen or shop money pressed");
}

void StretchPanelControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // HitTest reads the mouse position remembered here, so it is stored before the children or the
    // hit test run.
    RememberMousePos(move->GetMousePos());
    FixedChildrenListControl::MouseMove(event);
    if (_press.Confirm(*move) == PressCapture::THIS_CONTROL) return;
    if (!move->IsMouseHandled() && HitTest()) move->SetMouseHandled();
}
