#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "gui/framework/FixedChildrenListControl.h"

#include <vector>

class SequentialChildControl;

// Lays out the SequentialChildControls built anywhere inside it on a line: the k-th one built
// (k = 0, 1, 2 ...) stands at (x1 + k dx, y1 + k dy) relative to its own parent. A screen file
// lists items without a position for each. Its child "sequence" gives the int attributes "y1",
// "x1", "dy" and "dx", all required.
//
// The children register while the subtree is built, through a list that is open exactly while a
// sequence parent is being built. A parent built inside another parent's subtree is reported
// ("_children.size() == 0"); it then places the children built inside it, and the outer one the
// rest, so neither takes the other's.
class SequentialParentControl : public FixedChildrenListControl {
public:
    SequentialParentControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // Called by every SequentialChildControl once its own subtree is built; one built outside
    // any sequence parent is reported ("_children.size() > 0") and stays where it is.
    static void RegisterChild(const ObjectWeakPointer<SequentialChildControl>& child);

private:
    // Opens this parent's part of the list with an empty mark; returns xe unchanged, so it can
    // run before the base builds the subtree.
    static const ObjectWeakPointer<XmlElement>& BeginSequence(const ObjectWeakPointer<XmlElement>& xe);
    // Takes this parent's part (after its mark) off the list.
    static std::vector<ObjectWeakPointer<SequentialChildControl>> EndSequence();

    static std::vector<ObjectWeakPointer<SequentialChildControl>> _children;
};
