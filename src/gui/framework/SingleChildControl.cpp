/*
 * Holds one replaceable child and passes each input, draw and update call to it inside a
 * ControlFlowInside guard. The guard raises _isControlFlowInside and keeps a strong reference to
 * the child for the length of the call. ReleaseChild reads that flag: during a call the old child
 * is handed to DeferredRelease, and otherwise it is dropped at once. Both SetChild overloads
 * release the old child before installing the new one, so outside a dispatch the two never live
 * side by side.
 */
#include "gui/framework/SingleChildControl.h"

#include "core/report/ReportError.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/DeferredRelease.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

#include <utility>

namespace {

// Sets the flag for the length of one call into the child and clears it after, and holds the
// child meanwhile: whatever the call does to this control, the child outlives its own call.
class ControlFlowInside {
public:
    // The smart-pointer copy taken here is what keeps the child alive if its call leads to
    // SetChild or to this control's own release. A null child gives a null Child(), so the call is
    // skipped.
    ControlFlowInside(bool& flag, const ObjectSmartPointer<Control>& child) : _flag(flag), _child(child) {
        _flag = true;
    }
    ~ControlFlowInside() { _flag = false; }
    Control* Child() const { return _child != NULL ? _child.operator->() : nullptr; }

private:
    bool& _flag;
    const ObjectSmartPointer<Control> _child;
};

}  // namespace

SingleChildControl::SingleChildControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {}

// Drops the child in the destructor body, so the child goes before the Control base part of this
// object is destroyed.
SingleChildControl::~SingleChildControl() { _child = nullptr; }

void SingleChildControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    ControlFlowInside inside(_isControlFlowInside, _child);
    if (Control* child = inside.Child()) child->MouseDown(std::move(event));
}

void SingleChildControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    ControlFlowInside inside(_isControlFlowInside, _child);
    if (Control* child = inside.Child()) child->MouseUp(std::move(event));
}

void SingleChildControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    ControlFlowInside inside(_isControlFlowInside, _child);
    if (Control* child = inside.Child()) child->MouseMove(std::move(event));
}

bool SingleChildControl::GetOpaqueCover(Rect* cover) { return _child != NULL && _child->GetOpaqueCover(cover); }

void SingleChildControl::Draw() {
    ControlFlowInside inside(_isControlFlowInside, _child);
    if (Control* child = inside.Child()) child->Draw();
}

void SingleChildControl::Update(float dt) {
    ControlFlowInside inside(_isControlFlowInside, _child);
    if (Control* child = inside.Child()) child->Update(dt);
}

void SingleChildControl::ReleaseChild() {
    // The explicit reset after the move leaves _child empty without relying on the state a
    // moved-from pointer is left in.
    ObjectSmartPointer<Control> old = std::move(_child);
    _child = nullptr;
    if (_isControlFlowInside) {
        DeferredRelease::Release(std::move(old));
    }
    // Otherwise the old child goes here, before anything new is built.
}

void SingleChildControl::SetChild(const ObjectWeakPointer<XmlElement>& xe) {
    ASSERT(!_isControlFlowInside);
    ReleaseChild();
    // Built with this control as its parent. The result may be empty, for a null element or one
    // the nesting guard refuses, and the forwarding calls then do nothing.
    _child = ControlFactory::CreateControl(xe, ObjectWeakPointer<Control>(this));
    if (XmlElement* element = XmlRaw(xe)) element->CheckAllVisited();
}

void SingleChildControl::SetChild(const ObjectSmartPointer<Control>& control) {
    ASSERT(!_isControlFlowInside);
    ReleaseChild();
    _child = control;
}
