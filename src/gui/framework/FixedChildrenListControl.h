#pragma once
#include "gui/framework/Control.h"
#include "core/object/ObjectSmartPointer.h"

#include <vector>

// A control with a fixed list of children, built from the element's optional child "children"
// (every child element, whatever its name, through the control factory). The base of most
// containers and of many widgets.
//
// The last child element is drawn last, on top of its siblings, and is the first to get every
// event and update: the control that shows on top has the first chance at a press or the hover.
// Every child sees every event; whether it may still act on it is up to the event's flags.
class FixedChildrenListControl : public Control {
public:
    FixedChildrenListControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    // The list is emptied as a whole first, then the children go one by one, last child element
    // first: a child being destroyed finds its parent's list already empty.
    ~FixedChildrenListControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    // Document order: the first child element first. The children drawn before the one whose
    // hiding cover is the largest draw only around that cover.
    void Draw() override;
    void Update(float dt) override;
    // The cover of the child drawn first, the ground the others stand on.
    bool GetOpaqueCover(Rect* cover) override;

    // Whether children that a sibling drawn later hides skip what it hides (on by default);
    // off, every child draws whole, to compare the pictures.
    static void SetSkipHidden(bool skip) { _skipHidden = skip; }

protected:
    // In list order: the last child element first. The list is fixed once the constructor is done.
    const std::vector<ObjectSmartPointer<Control>>& GetChildren() const { return _children; }
    // Draws, in document order, the children that a cover drawn later does not hide.
    void DrawChildrenOutside(const Rect& cover);

private:
    // The index in the list of the child with the largest hiding cover, and the cover; the size
    // of the list when none hides anything.
    size_t FindHider(Rect* cover) const;

    static bool _skipHidden;
    std::vector<ObjectSmartPointer<Control>> _children;
    // The same controls, for the calls: the list owns them and never changes, so the events,
    // updates and draws go to them without touching their link records.
    std::vector<Control*> _calls;
};
