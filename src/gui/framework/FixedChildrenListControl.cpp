#include "gui/framework/FixedChildrenListControl.h"

#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

#include <algorithm>
#include <cstdint>
#include <utility>

FixedChildrenListControl::FixedChildrenListControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    XmlElement* element = XmlRaw(xe);
    if (element == nullptr) return;  // reported by Definition
    const ObjectWeakPointer<XmlElement> children = element->GetFirstChildElement("children");
    if (children == NULL) return;
    const ObjectWeakPointer<Control> self(this);
    for (ObjectWeakPointer<XmlElement> child = children->GetFirstChildElement(); child != NULL;
         child = child->GetNextElement()) {
        ObjectSmartPointer<Control> control = ControlFactory::CreateControl(child, self);
        if (control != NULL) _children.push_back(std::move(control));
    }
    // Built in document order, kept in list order.
    std::reverse(_children.begin(), _children.end());
    _calls.reserve(_children.size());
    for (const ObjectSmartPointer<Control>& child : _children) _calls.push_back(child.operator->());
}

FixedChildrenListControl::~FixedChildrenListControl() {
    _calls.clear();
    std::vector<ObjectSmartPointer<Control>> children;
    children.swap(_children);
    for (ObjectSmartPointer<Control>& child : children) child = nullptr;
}

// The list never changes after construction, and the container itself outlives every call into
// it (whoever drops it during a dispatch releases it through DeferredRelease), so the loops call
// the children through plain pointers.

void FixedChildrenListControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    for (Control* child : _calls) child->MouseDown(event);
}

void FixedChildrenListControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    for (Control* child : _calls) child->MouseUp(event);
}

void FixedChildrenListControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    for (Control* child : _calls) child->MouseMove(event);
}

bool FixedChildrenListControl::_skipHidden = true;

size_t FixedChildrenListControl::FindHider(Rect* cover) const {
    const size_t none = _calls.size();
    if (!_skipHidden || none < 2) return none;
    // A cover hides what lies below only where it is drawn opaque: not under a fade, nor when
    // it adds to or darkens what is below.
    const RenderDevice& device = Render::device;
    if (device.GetAlpha() < 1.0f || (device.IsAlphaBlend() && device.GetBlendMode() != BlendMode::Alpha)) return none;
    size_t hider = none;
    int64_t largest = 0;
    // The child drawn first (the last in the list) has nothing below it to hide.
    for (size_t i = 0; i + 1 < none; ++i) {
        Rect own;
        if (!_calls[i]->GetHidingCover(&own)) continue;
        const int64_t area = int64_t(own.width) * own.height;
        if (area <= largest) continue;
        largest = area;
        *cover = own;
        hider = i;
    }
    return hider;
}

void FixedChildrenListControl::Draw() {
    Rect cover;
    const size_t hider = FindHider(&cover);
    // A child's opaque cover does not bound what its own children draw, so none is left out
    // whole here: each draws what it knows to lie around the cover.
    for (size_t i = _calls.size(); i-- > 0;) {
        if (i > hider)
            _calls[i]->DrawOutside(cover);
        else
            _calls[i]->Draw();
    }
}

void FixedChildrenListControl::DrawChildrenOutside(const Rect& cover) {
    for (auto child = _calls.rbegin(); child != _calls.rend(); ++child) {
        Rect own;
        if ((*child)->GetOpaqueCover(&own) && cover.ContainsRect(own)) continue;
        (*child)->DrawOutside(cover);
    }
}

bool FixedChildrenListControl::GetOpaqueCover(Rect* cover) {
    return !_calls.empty() && _calls.back()->GetOpaqueCover(cover);
}

void FixedChildrenListControl::Update(float dt) {
    for (Control* child : _calls) child->Update(dt);
}
