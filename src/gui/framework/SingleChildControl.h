#pragma once
#include "gui/framework/Control.h"
#include "core/object/ObjectSmartPointer.h"

// A control with one child that may be replaced while the screen lives: the base of template
// instances, switches and dispatchers. It reads nothing of its own; the subclass chooses the child.
//
// While a call is passed to the child, the child must not be replaced: a replacement that the
// child asks for (directly or through a message it sends at once) belongs in a posted message,
// which runs after the root container's call. One made all the same is reported
// ("!_isControlFlowInside") and carried out, but the old child lives on until the dispatch ends.
class SingleChildControl : public Control {
public:
    SingleChildControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~SingleChildControl() override;

    // Each passes the call to the child, when there is one.
    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;
    bool GetOpaqueCover(Rect* cover) override;

    // Releases the current child first (the old child goes before the new one is built), builds
    // the new one from xe through the control factory, then checks that all of xe was read.
    void SetChild(const ObjectWeakPointer<XmlElement>& xe);
    // Puts the given control in the old child's place.
    void SetChild(const ObjectSmartPointer<Control>& control);

    ObjectWeakPointer<Control> GetChild() const { return ObjectWeakPointer<Control>(_child); }

protected:
    ObjectSmartPointer<Control> _child;
    bool _isControlFlowInside = false;

private:
    // Drops the current child: at once, or at the end of the dispatch when a call is inside it.
    void ReleaseChild();
};
