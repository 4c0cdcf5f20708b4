#include "gui/framework/Control.h"

#include "core/xml/ElementReader.h"

// Starts above every control's kept epoch, so nothing is kept before the first answer.
uint64_t Control::_positionEpoch = 1;

Control::Control(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Definition(xe), _parent(parent) {
    // A missing element was reported by Definition; its reader reads nothing.
    if (const ElementReader position = ElementReader(xe).FindChild("position")) _position = position.GetPoint();
}

Control::~Control() = default;

Point Control::GetScreenPos() {
    if (_screenPosEpoch == _positionEpoch) return _screenPos;
    // A parent's answer may itself move something (a control that places itself when asked): the
    // answer is kept for the epoch it began in, so such a change makes the next call work anew.
    const uint64_t epoch = _positionEpoch;
    _screenPos = _parent == NULL ? _position : _position + _parent->GetScreenPos();
    _screenPosEpoch = epoch;
    return _screenPos;
}

bool Control::GetOpaqueCover(Rect* /*cover*/) { return false; }

bool Control::GetHidingCover(Rect* /*cover*/) { return false; }

void Control::DrawOutside(const Rect& /*cover*/) { Draw(); }

void Control::SetInParentPos(const Point& position) {
    if (position == _position) return;
    _position = position;
    PositionsChanged();
}

void Control::SetParent(const ObjectWeakPointer<Control>& parent) {
    _parent = parent;
    PositionsChanged();
}

void Control::MoveToScreenPosition(const Point& p) { SetInParentPos(_position + (p - GetScreenPos())); }
