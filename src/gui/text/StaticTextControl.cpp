#include "gui/text/StaticTextControl.h"

#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"

StaticTextControl::StaticTextControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : InscribableControl(parent, xe) {
    const ElementReader reader(xe);
    _valign = reader.GetBoolOrDef("valign", false);
    // Without a block the control is reported (with where it stands) and shows nothing.
    if (!reader.GetChild("div", "divXml != NULL")) return;
    for (const ElementReader& div : reader.GetChildren("div")) {
        _divs.emplace_back(new StaticTextDiv(ObjectWeakPointer<XmlElement>(div.GetElement())));
        _height += _divs.back()->GetHeight();
    }
}

Point StaticTextControl::GetPen() {
    const Point p = GetScreenPos();
    return Point(p.x, p.y + (_valign ? _height / 2 : 0));
}

void StaticTextControl::Draw() {
    Point pen = GetPen();
    for (const auto& div : _divs) div->Draw(pen);
}

void StaticTextControl::AddPoints(std::vector<FPoint>& points) {
    Point pen = GetPen();
    for (const auto& div : _divs) div->AddPoints(points, pen);
}

void StaticTextControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    // Each block is given its anchor lowered by its height. The anchors are those of the draw,
    // where every block starts where the one before left the pen; raising the pen by each
    // block's height instead would find blocks that do not hang below their anchor
    // (valign "top" or "middle") somewhere else than where they are drawn.
    // Every frame's synthetic move passes here: a text of a few blocks keeps its anchors on the
    // stack.
    constexpr size_t kFewBlocks = 8;
    int fewAnchors[kFewBlocks];
    std::vector<int> manyAnchors;
    if (_divs.size() > kFewBlocks) manyAnchors.resize(_divs.size());
    int* anchors = _divs.size() > kFewBlocks ? manyAnchors.data() : fewAnchors;
    int y = GetPen().y;
    for (size_t i = 0; i < _divs.size(); ++i) {
        anchors[i] = y;
        y -= _divs[i]->GetVerticalShift();
    }
    const int x = GetScreenPos().x;
    for (size_t i = _divs.size(); i-- > 0;) {
        Point pen(x, anchors[i] - _divs[i]->GetHeight());
        _divs[i]->MouseMove(pen, event);
    }
}

void StaticTextControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    for (auto div = _divs.rbegin(); div != _divs.rend(); ++div) (*div)->MouseDown(event);
}

void StaticTextControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    for (auto div = _divs.rbegin(); div != _divs.rend(); ++div) (*div)->MouseUp(event);
}
